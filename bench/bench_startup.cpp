// Start-up of the program against a bare Qt window with as many widgets (bench_startup_bare),
// once with Qt's faces and once with the program's (--look), all started on the X server of
// $DISPLAY (run it under `xvfb-run -a`), interleaved, each run with a fresh empty settings
// directory:
//
//   bench_startup [runs [program...]]   (default 15 runs, plus 2 warm-up runs of each that
//                                        are not counted; other builds may be named instead
//                                        of this one, several to compare them in one run)
//
// For each start it reports the CPU time (user + system, all threads) and the peak resident
// memory from exec until the first window of the process is mapped: at the MapNotify the
// process is stopped, its counters are read from /proc, and it is killed. Then the same for
// each build's command line `cuadrix --resolver 1 -3 2`, run without a display, against a bare
// QCoreApplication that prints one line (bench_startup_core), from exec to exit; a build
// without that command line is reported and skipped.

#include <xcb/xcb.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Sample
{
    double cpuMs = 0;
    double wallMs = 0;
    double rssMiB = 0;
};

struct Peer
{
    std::string name;
    std::vector<std::string> argv;
    std::vector<Sample> samples;
};

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// CPU time of every thread of a stopped process, in milliseconds.
double cpuMsOf(pid_t pid)
{
    double ns = 0;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    for (const auto &task : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(task.path() / "schedstat");
        double onCpu = 0;
        if (in >> onCpu)
            ns += onCpu;
    }
    return ns / 1e6;
}

double peakRssMiBOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

// With BENCH_STARTUP_SMAPS set to a directory, each start's mappings as /proc has them at the
// window's MapNotify go there (peer number, run number): what is resident, library by library.
void keepMappings(pid_t pid, const Peer &peer)
{
    const char *dir = std::getenv("BENCH_STARTUP_SMAPS");
    if (!dir)
        return;
    static std::map<const Peer *, int> runs;
    static std::map<const Peer *, int> numbers;
    numbers.emplace(&peer, int(numbers.size()));
    std::ifstream from("/proc/" + std::to_string(pid) + "/smaps");
    std::ofstream to(std::string(dir) + "/peer" + std::to_string(numbers[&peer]) + "-run"
                     + std::to_string(runs[&peer]++) + ".smaps");
    to << from.rdbuf();
}

std::vector<char *> argvOf(const std::vector<std::string> &args)
{
    std::vector<char *> v;
    for (const std::string &a : args)
        v.push_back(const_cast<char *>(a.c_str()));
    v.push_back(nullptr);
    return v;
}

void quietOutput()
{
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    close(null);
}

class Display
{
public:
    Display()
    {
        c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) {
            std::fprintf(stderr, "no X server: run it under xvfb-run -a\n");
            std::exit(2);
        }
        root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
        const char name[] = "_NET_WM_PID";
        auto *reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
        pidAtom = reply ? reply->atom : 0;
        free(reply);
        xcb_flush(c);
    }
    ~Display() { xcb_disconnect(c); }

    void drain()
    {
        xcb_flush(c);
        while (xcb_generic_event_t *e = xcb_poll_for_event(c))
            free(e);
    }

    // The next top-level window mapped, 0 after `timeoutMs` without one.
    xcb_window_t nextMapped(int timeoutMs)
    {
        const double until = nowMs() + timeoutMs;
        for (;;) {
            while (xcb_generic_event_t *e = xcb_poll_for_event(c)) {
                const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t w =
                    mapped ? reinterpret_cast<xcb_map_notify_event_t *>(e)->window : 0;
                free(e);
                if (mapped)
                    return w;
            }
            const int left = int(until - nowMs());
            if (left <= 0)
                return 0;
            pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
            poll(&p, 1, left);
        }
    }

    pid_t pidOf(xcb_window_t w)
    {
        auto *reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        pid_t pid = 0;
        if (reply && xcb_get_property_value_length(reply) == 4)
            pid = pid_t(*static_cast<uint32_t *>(xcb_get_property_value(reply)));
        free(reply);
        return pid;
    }

private:
    xcb_connection_t *c = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t pidAtom = 0;
};

bool startWindowed(Display &display, const Peer &peer, Sample &out)
{
    char dir[] = "/tmp/bench_startup_XXXXXX";
    if (!mkdtemp(dir))
        return false;
    display.drain();
    const double t0 = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("XDG_CONFIG_HOME", dir, 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        quietOutput();
        std::vector<char *> argv = argvOf(peer.argv);
        execv(argv[0], argv.data());
        _exit(127);
    }
    bool found = false;
    while (!found) {
        const xcb_window_t w = display.nextMapped(10000);
        if (!w)
            break;
        kill(pid, SIGSTOP);
        int status = 0;
        waitpid(pid, &status, WUNTRACED);
        out.wallMs = nowMs() - t0;
        if (display.pidOf(w) == pid) {
            out.cpuMs = cpuMsOf(pid);
            out.rssMiB = peakRssMiBOf(pid);
            keepMappings(pid, peer);
            found = true;
        } else {
            kill(pid, SIGCONT);
        }
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    std::filesystem::remove_all(dir);
    return found;
}

// Runs to the end without a display; `output` receives what it printed.
bool runToExit(const Peer &peer, Sample &out, std::string *output = nullptr)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    char dir[] = "/tmp/bench_startup_XXXXXX";
    if (!mkdtemp(dir))
        return false;
    const double t0 = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("XDG_CONFIG_HOME", dir, 1);
        unsetenv("DISPLAY");
        unsetenv("QT_QPA_PLATFORM");
        dup2(fds[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(fds[0]);
        std::vector<char *> argv = argvOf(peer.argv);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    std::string text;
    char buffer[256];
    pollfd p{fds[0], POLLIN, 0};
    const double until = nowMs() + 5000;
    bool ended = false; // the program closed its output, as it does when it exits
    while (!ended && nowMs() < until && poll(&p, 1, std::max(1, int(until - nowMs()))) > 0) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            ended = true;
        else
            text.append(buffer, size_t(n));
    }
    close(fds[0]);
    if (!ended)
        kill(pid, SIGKILL); // still running: not a command line that prints and exits
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    out.wallMs = nowMs() - t0;
    std::filesystem::remove_all(dir);
    out.cpuMs = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
                + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    out.rssMiB = double(usage.ru_maxrss) / 1024.0;
    if (output)
        *output = text;
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Medians of every peer, and each one's ratio to `reference` (by default the last one).
void report(const char *title, const std::vector<Peer *> &peers, const Peer *reference = nullptr)
{
    auto column = [](const Peer &p, double Sample::*field) {
        std::vector<double> v;
        for (const Sample &s : p.samples)
            v.push_back(s.*field);
        return median(v);
    };
    const Peer &bare = reference ? *reference : *peers.back();
    std::printf("\n%s, %zu interleaved runs, medians, as a ratio to the %s:\n", title,
                bare.samples.size(), bare.name.c_str());
    std::printf("  %-40s %9s %9s %9s %8s %8s %8s\n", "", "CPU ms", "wall ms", "RSS MiB", "CPU x",
                "wall x", "RSS x");
    for (const Peer *p : peers)
        std::printf("  %-40s %9.2f %9.2f %9.2f %8.3f %8.3f %8.3f\n", p->name.c_str(),
                    column(*p, &Sample::cpuMs), column(*p, &Sample::wallMs),
                    column(*p, &Sample::rssMiB),
                    column(*p, &Sample::cpuMs) / column(bare, &Sample::cpuMs),
                    column(*p, &Sample::wallMs) / column(bare, &Sample::wallMs),
                    column(*p, &Sample::rssMiB) / column(bare, &Sample::rssMiB));
}

// Each run starts every peer once, in an order that rotates from run to run, so that none
// always starts first on a quieter machine.
template <typename Start>
bool interleave(const std::vector<Peer *> &peers, int runs, int warmUp, Start start)
{
    for (int run = 0; run < warmUp + runs; ++run) {
        for (size_t i = 0; i < peers.size(); ++i) {
            Peer *p = peers[(i + size_t(run)) % peers.size()];
            Sample s;
            if (!start(*p, s)) {
                std::fprintf(stderr, "%s: did not start\n", p->name.c_str());
                return false;
            }
            if (run >= warmUp)
                p->samples.push_back(s);
        }
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const int warmUp = 2;
    Display display;

    std::vector<std::string> programs;
    for (int i = 2; i < argc; ++i)
        programs.push_back(argv[i]);
    if (programs.empty())
        programs.push_back(CUADRIX_PROGRAM);
    std::vector<Peer> builds;
    for (const std::string &path : programs)
        builds.push_back({programs.size() == 1 ? "cuadrix" : path, {path}, {}});
    // The bare window with Qt's faces, and with the program's faces and labels sized to their
    // text: what the look the window is specified with costs by itself.
    Peer look{"bare Qt window, same widgets, same look", {BARE_PROGRAM, "--look"}, {}};
    Peer bare{"bare Qt window, same widgets", {BARE_PROGRAM}, {}};
    std::vector<Peer *> windowed;
    for (Peer &b : builds)
        windowed.push_back(&b);
    windowed.push_back(&look);
    windowed.push_back(&bare);
    if (!interleave(windowed, runs, warmUp,
                    [&](Peer &p, Sample &s) { return startWindowed(display, p, s); }))
        return 1;
    report("start-up, exec to the first mapped window", windowed);
    report("start-up, exec to the first mapped window", windowed, &look);

    // Every build's command line, interleaved with the bare console application.
    std::vector<Peer> resolvers;
    for (const Peer &b : builds) {
        Peer resolver{b.name + " --resolver 1 -3 2", {b.argv[0], "--resolver", "1", "-3", "2"}, {}};
        Sample probe;
        std::string printed;
        if (!runToExit(resolver, probe, &printed) || printed.find("1") == std::string::npos) {
            std::printf("\ncommand line of %s: skipped, this build has no `cuadrix --resolver` "
                        "that prints the solutions and exits without a display\n",
                        b.name.c_str());
            continue;
        }
        resolvers.push_back(resolver);
    }
    if (resolvers.empty())
        return 0;
    Peer core{"bare QCoreApplication, one line", {CORE_PROGRAM}, {}};
    std::vector<Peer *> console;
    for (Peer &r : resolvers)
        console.push_back(&r);
    console.push_back(&core);
    if (!interleave(console, runs, warmUp, [](Peer &p, Sample &s) { return runToExit(p, s); }))
        return 1;
    report("command line, exec to exit, no display", console);
    return 0;
}
