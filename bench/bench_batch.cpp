// cuadrix --lote from a file to /dev/null: equations per second on one thread (and on all of
// them), and the peak resident memory for inputs of growing length, which must stay flat.
//
// Usage: bench_batch [runs] [largest]
//   runs     timed runs of each kind (median reported), default 5
//   largest  the longest input of the memory series, default 1000000 lines
//
// Every input is made from a fixed seed: four-coefficient lines (integers and decimals, with
// and without d, real, double and complex roots) and equation texts in the notations the
// reader takes.

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

struct Run
{
    double wall = 0;     // seconds
    double cpu = 0;      // user + system seconds, all threads
    long maxRssKib = 0;  // peak resident memory
    int status = -1;
};

std::string number(std::mt19937_64 &rng, bool nonZero)
{
    std::uniform_int_distribution<int> mantissa(-999, 999), places(0, 2);
    int m = 0;
    do
        m = mantissa(rng);
    while (nonZero && m == 0);
    const int p = places(rng);
    std::string digits = std::to_string(std::abs(m));
    if (p > 0) {
        while (int(digits.size()) <= p)
            digits.insert(0, "0");
        digits.insert(digits.size() - p, ".");
    }
    return (m < 0 ? "-" : "") + digits;
}

std::string signedTerm(const std::string &n, const char *power, bool first)
{
    if (n[0] == '-')
        return (first ? "-" : " - ") + n.substr(1) + power;
    return (first ? "" : " + ") + n + power;
}

std::string coefficientLine(std::mt19937_64 &rng)
{
    std::string line = number(rng, true) + ' ' + number(rng, false) + ' ' + number(rng, false);
    if (rng() % 2)
        line += ' ' + number(rng, false);
    return line;
}

std::string equationLine(std::mt19937_64 &rng)
{
    const char *squares[] = {"x^2", "x²", "x**2", "·x²"};
    switch (rng() % 3) {
    case 0:
        return signedTerm(number(rng, true), squares[rng() % 4], true)
               + signedTerm(number(rng, false), "x", false)
               + signedTerm(number(rng, false), "", false) + " = " + number(rng, false);
    case 1:
        return "(" + signedTerm(number(rng, true), "x", true)
               + signedTerm(number(rng, false), "", false) + ")("
               + signedTerm(number(rng, true), "x", true)
               + signedTerm(number(rng, false), "", false) + ")";
    default:
        return number(rng, true) + "(" + signedTerm(number(rng, true), "x", true)
               + signedTerm(number(rng, false), "", false) + ")^2 = "
               + signedTerm(number(rng, false), "x", true);
    }
}

void writeInput(const std::string &path, long lines, bool equations)
{
    std::mt19937_64 rng(26);
    std::FILE *f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::perror(path.c_str());
        std::exit(1);
    }
    for (long i = 0; i < lines; ++i) {
        const std::string line = equations ? equationLine(rng) : coefficientLine(rng);
        std::fputs(line.c_str(), f);
        std::fputc('\n', f);
    }
    std::fclose(f);
}

Run runBatch(const std::string &input, const char *threads)
{
    Run r;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        // The window's stored options are not read: both simplifications are given.
        execl(CUADRIX_PROGRAM, CUADRIX_PROGRAM, "--lote", input.c_str(), "--hilos", threads,
              "--simplificar-real", "--simplificar-compleja", static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
            + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    r.maxRssKib = usage.ru_maxrss;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const long largest = argc > 2 ? std::max(10000L, std::atol(argv[2])) : 1000000L;
    char dir[] = "/tmp/bench_batch.XXXXXX";
    if (!mkdtemp(dir)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string base(dir);
    const long throughputLines = 200000;
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    std::printf("cuadrix --lote FILE --hilos N > /dev/null, %ld lines, median of %d runs\n",
                throughputLines, runs);
    std::printf("%-22s %8s %14s %14s %10s\n", "input", "threads", "eq/s (wall)", "eq/s per core",
                "peak MiB");
    for (const bool equations : {false, true}) {
        const std::string input = base + (equations ? "/ecuaciones.txt" : "/coeficientes.txt");
        writeInput(input, throughputLines, equations);
        for (const std::string threads : {std::string("1"), std::to_string(cores)}) {
            std::vector<double> walls, cpus;
            long rss = 0;
            for (int i = 0; i < runs; ++i) {
                const Run r = runBatch(input, threads.c_str());
                // 1: some runs stopped in the exact forms, as they would in the window; every
                // line was still read and answered.
                if (r.status != 0 && r.status != 1) {
                    std::fprintf(stderr, "cuadrix --lote exited %d\n", r.status);
                    return 1;
                }
                walls.push_back(r.wall);
                cpus.push_back(r.cpu);
                rss = std::max(rss, r.maxRssKib);
            }
            std::printf("%-22s %8s %14.0f %14.0f %10.1f\n",
                        equations ? "equation texts" : "four coefficients", threads.c_str(),
                        double(throughputLines) / median(walls),
                        double(throughputLines) / median(cpus), double(rss) / 1024);
        }
        std::remove(input.c_str());
    }

    std::printf("\npeak resident memory by input length (four coefficients, all threads)\n");
    std::printf("%12s %10s %10s %12s\n", "lines", "peak MiB", "vs 10^4", "seconds");
    double first = 0;
    for (long lines = 10000; lines <= largest; lines *= 10) {
        const std::string input = base + "/serie.txt";
        writeInput(input, lines, false);
        const Run r = runBatch(input, std::to_string(cores).c_str());
        std::remove(input.c_str());
        if (r.status != 0 && r.status != 1) {
            std::fprintf(stderr, "cuadrix --lote exited %d\n", r.status);
            return 1;
        }
        const double mib = double(r.maxRssKib) / 1024;
        if (first == 0)
            first = mib;
        std::printf("%12ld %10.1f %9.3fx %12.2f\n", lines, mib, mib / first, r.wall);
    }
    rmdir(dir);
    return 0;
}
