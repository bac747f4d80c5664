/*
 * Counts engine stops and keeps the table's row count at the latest one.
 */
#include "AppTestKit.h"

#include "CCheckListCtrl.h"

int FakeEngine::StopListen()
{
    ++log_.stopped;
    log_.rowsAtStop = window_.deviceList->GetItemCount();
    return 1;
}
