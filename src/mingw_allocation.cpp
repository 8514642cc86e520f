// SPDX-License-Identifier: ISC
// mingw-w64's scanf keeps a number's characters in a buffer that it grows with
// malloc and realloc, and when the memory runs out it writes through the
// null pointer they return: a number longer than the memory menucalc may have
// would crash it. Linked with -Wl,--wrap=malloc,--wrap=realloc, an allocation
// that fails ends menucalc as such a read ends it on Linux instead: what was
// written so far, then the read error on standard error, and exit status 1.
// menucalc allocates nothing itself; only mingw-w64's own code calls these.

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" void *__real_malloc(std::size_t size);
extern "C" void *__real_realloc(void *old, std::size_t size);

namespace {

[[noreturn]] void out_of_memory()
{
    std::fflush(stdout);
    std::fprintf(stderr, "menucalc: read error: %s\n", std::strerror(ENOMEM));
    std::_Exit(1);
}

} // namespace

extern "C" void *__wrap_malloc(std::size_t size)
{
    void *memory = __real_malloc(size);
    if (memory == nullptr && size != 0)
        out_of_memory();
    return memory;
}

extern "C" void *__wrap_realloc(void *old, std::size_t size)
{
    void *memory = __real_realloc(old, size);
    if (memory == nullptr && size != 0)
        out_of_memory();
    return memory;
}
