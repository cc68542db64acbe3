/*
 * Decides whether the thirty-two-byte AVX2 paths may run, testing the processor only once.
 */
#include "interchange/ByteClass.h"

namespace tavro::interchange {

bool wideBlocks()
{
#ifdef TAVRO_BYTE_BLOCKS_AVX2
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

} // namespace tavro::interchange
