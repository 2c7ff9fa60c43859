#pragma once

// Every target runs under a stated memory limit: the fuzzer stops with an out-of-memory report
// (and the input that caused it) once its resident memory passes it, unless the command line
// gives a limit of its own (-rss_limit_mb=N, where 0 means none). Included once, by the
// target's one source file.

#include <cstring>

#ifndef CUADRIX_FUZZ_RSS_LIMIT_MB
#define CUADRIX_FUZZ_RSS_LIMIT_MB "2048"
#endif

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    for (int i = 1; i < *argc; ++i) {
        if (std::strncmp((*argv)[i], "-rss_limit_mb=", 14) == 0)
            return 0;
    }
    // The flag goes before the corpus folders; libFuzzer reads the arguments after this.
    static char limit[] = "-rss_limit_mb=" CUADRIX_FUZZ_RSS_LIMIT_MB;
    static char *arguments[256];
    if (*argc + 1 >= int(sizeof arguments / sizeof *arguments))
        return 0;
    arguments[0] = (*argv)[0];
    arguments[1] = limit;
    for (int i = 1; i < *argc; ++i)
        arguments[i + 1] = (*argv)[i];
    arguments[*argc + 1] = nullptr;
    ++*argc;
    *argv = arguments;
    return 0;
}
