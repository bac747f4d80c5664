#include "Secrets.h"

#include <cstring>

#include <sys/prctl.h>

namespace {
int held = 0;
int dumpableBefore = 1;
}   // namespace

namespace {

constexpr std::size_t STACK_WIPED = 64 * 1024;   // deeper than a change run's calls go

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// All vector registers are the caller's to save here (System V), so clobbering them
// leaves no copy behind in a prologue.
__attribute__((target("avx512f"))) void ClearUpperVectorRegisters()
{
    asm volatile("vpxord %%zmm16, %%zmm16, %%zmm16\n\tvpxord %%zmm17, %%zmm17, %%zmm17\n\t"
                 "vpxord %%zmm18, %%zmm18, %%zmm18\n\tvpxord %%zmm19, %%zmm19, %%zmm19\n\t"
                 "vpxord %%zmm20, %%zmm20, %%zmm20\n\tvpxord %%zmm21, %%zmm21, %%zmm21\n\t"
                 "vpxord %%zmm22, %%zmm22, %%zmm22\n\tvpxord %%zmm23, %%zmm23, %%zmm23\n\t"
                 "vpxord %%zmm24, %%zmm24, %%zmm24\n\tvpxord %%zmm25, %%zmm25, %%zmm25\n\t"
                 "vpxord %%zmm26, %%zmm26, %%zmm26\n\tvpxord %%zmm27, %%zmm27, %%zmm27\n\t"
                 "vpxord %%zmm28, %%zmm28, %%zmm28\n\tvpxord %%zmm29, %%zmm29, %%zmm29\n\t"
                 "vpxord %%zmm30, %%zmm30, %%zmm30\n\tvpxord %%zmm31, %%zmm31, %%zmm31" ::
                     : "xmm16", "xmm17", "xmm18", "xmm19", "xmm20", "xmm21", "xmm22", "xmm23", "xmm24", "xmm25",
                       "xmm26", "xmm27", "xmm28", "xmm29", "xmm30", "xmm31");
}

__attribute__((target("avx"))) void ClearAvxRegisters()
{
    asm volatile("vzeroall" ::
                     : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10", "xmm11",
                       "xmm12", "xmm13", "xmm14", "xmm15");
}

void ClearSseRegisters()
{
    asm volatile("pxor %%xmm0, %%xmm0\n\tpxor %%xmm1, %%xmm1\n\tpxor %%xmm2, %%xmm2\n\tpxor %%xmm3, %%xmm3\n\t"
                 "pxor %%xmm4, %%xmm4\n\tpxor %%xmm5, %%xmm5\n\tpxor %%xmm6, %%xmm6\n\tpxor %%xmm7, %%xmm7\n\t"
                 "pxor %%xmm8, %%xmm8\n\tpxor %%xmm9, %%xmm9\n\tpxor %%xmm10, %%xmm10\n\tpxor %%xmm11, %%xmm11\n\t"
                 "pxor %%xmm12, %%xmm12\n\tpxor %%xmm13, %%xmm13\n\tpxor %%xmm14, %%xmm14\n\tpxor %%xmm15, %%xmm15" ::
                     : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10", "xmm11",
                       "xmm12", "xmm13", "xmm14", "xmm15");
}

// memcpy and memchr move a record's fields through these registers, and they keep the
// bytes until something else is loaded.
void ClearVectorRegisters()
{
    if (__builtin_cpu_supports("avx512f"))
        ClearUpperVectorRegisters();
    if (__builtin_cpu_supports("avx"))
        ClearAvxRegisters();
    else
        ClearSseRegisters();
}
#else
void ClearVectorRegisters() {}
#endif

__attribute__((noinline)) void WipeStackBelowCaller()
{
    volatile unsigned char unused[STACK_WIPED];
    ::explicit_bzero(const_cast<unsigned char*>(unused), sizeof unused);
}

}   // namespace

void WipeSecret(void* bytes, std::size_t size)
{
    if (bytes && size)
        ::explicit_bzero(bytes, size);
    ClearVectorRegisters();
}

void WipeSecretTraces()
{
    ClearVectorRegisters();
    WipeStackBelowCaller();
}

SecretHeld::SecretHeld()
{
    if (held++ == 0) {
        dumpableBefore = ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0);
        ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    }
}

SecretHeld::~SecretHeld()
{
    // Restored, so that tools that read the process's memory by the user's leave (a
    // debugger, the leak checker) work again once no secret is held.
    if (--held == 0 && dumpableBefore > 0)
        ::prctl(PR_SET_DUMPABLE, dumpableBefore, 0, 0, 0);
}

bool DumpsBlocked() { return ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0; }
