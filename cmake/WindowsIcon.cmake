# The program icon as a Windows .ico, from the PNG frames in res/images/ (drawn by
# res/art/DrawArt.cpp): 16, 32 and 48 pixels for the title bar, the task bar and lists,
# 256 for Explorer's large views and Installed apps. The small frames become bitmaps,
# which every Windows reads; the 256 pixel one stays PNG, as Windows keeps it (a bitmap
# of that size would add a quarter of a megabyte to each program).
#   vantrel_windows_icon(OUTPUT)   makes OUTPUT (a file of the calling folder's tree)
find_program(VANTREL_ICOTOOL icotool REQUIRED)   # icoutils

function(vantrel_windows_icon output)
  set(images ${PROJECT_SOURCE_DIR}/res/images)
  set(small ${images}/vantrel-16.png ${images}/vantrel-32.png ${images}/vantrel-48.png)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${VANTREL_ICOTOOL} --create --output=${output} ${small} --raw=${images}/vantrel-256.png
    DEPENDS ${small} ${images}/vantrel-256.png
    COMMENT "Program icon from res/images"
    VERBATIM)
endfunction()
