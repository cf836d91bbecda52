// Times a program from its start to the moment its window with a given caption is mapped.
//
//   bench_mapwait CAPTION RUNS PROGRAM [ARGS...]
//
// Creates no window of its own: it only listens for SubstructureNotify on the root window, so the
// X server tells it of every top-level window mapped. For each run it starts PROGRAM, takes the
// time in the child just before the exec, waits for the MapNotify of a window whose name is
// CAPTION, then ends the program and prints the milliseconds on a line of their own.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The window's name as the toolkit set it: _NET_WM_NAME (UTF-8) first, else WM_NAME.
std::string windowName(Display* display, Window window) {
    static const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    static const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        if (!name.empty()) return name;
    }
    char* plain = nullptr;
    if (XFetchName(display, window, &plain) && plain) {
        name = plain;
        XFree(plain);
    }
    return name;
}

// A window that went away before it could be asked about is not an error here.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// Starts the program; returns its pid and the time taken in the child just before the exec.
pid_t start(char** argv, double& started) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        const double t = now();
        ssize_t ignored = write(fds[1], &t, sizeof t);
        (void)ignored;
        execvp(argv[0], argv);
        std::fprintf(stderr, "bench_mapwait: cannot start %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    close(fds[1]);
    started = 0;
    if (pid > 0 && read(fds[0], &started, sizeof started) != sizeof started) started = now();
    close(fds[0]);
    return pid;
}

void stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s CAPTION RUNS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string caption = argv[1];
    const int runs = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_mapwait: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const int fd = ConnectionNumber(display);

    for (int run = 0; run < runs; ++run) {
        double started = 0;
        const pid_t pid = start(argv + 3, started);
        if (pid < 0) return 1;
        double mapped = -1;
        const double deadline = now() + 20000;
        while (mapped < 0) {
            while (XPending(display) && mapped < 0) {
                XEvent event;
                XNextEvent(display, &event);
                const double received = now();  // before the name is asked for: that is a round trip
                if (event.type == MapNotify && windowName(display, event.xmap.window) == caption) mapped = received;
            }
            if (mapped >= 0) break;
            const double left = deadline - now();
            int status = 0;
            if (left <= 0 || waitpid(pid, &status, WNOHANG) == pid) {
                std::fprintf(stderr, "bench_mapwait: no window \"%s\" appeared\n", caption.c_str());
                if (left <= 0) stop(pid);
                return 1;
            }
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, int(left < 50 ? left + 1 : 50));
        }
        // The time goes out as soon as it is known; ending the program is not part of it.
        std::printf("%.3f\n", mapped - started);
        std::fflush(stdout);
        stop(pid);
        // Let the server finish with the old window before the next run starts.
        XSync(display, True);
    }
    XCloseDisplay(display);
    return 0;
}
