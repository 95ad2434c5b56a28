// Time from exec to the first presented frame, the game against one or more yardsticks (bare SDL
// programs), started in turn many times in one run on the same display. Each program runs with
// first_frame preloaded, which stamps the end of its first SDL_RenderPresent and stops it there.
// Usage: vostrik_startup_ratio <first_frame.so> <repetitions> <game> <yardstick>...

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The descriptor the hook writes its stamp to in the child.
constexpr int kStampFd = 9;
// A program that has not presented a frame by then is stuck.
constexpr int kPatienceMs = 30000;

long long monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// This process's environment with the hook added, built once for every child.
std::vector<std::string> child_environment(const std::string& hook) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        if (std::strncmp(*entry, "LD_PRELOAD=", 11) != 0) env.emplace_back(*entry);
    }
    env.push_back("LD_PRELOAD=" + hook);
    env.push_back("VOSTRIK_FIRST_FRAME_FD=" + std::to_string(kStampFd));
    return env;
}

// Milliseconds from just before the exec to the end of the first present, or a negative number.
double time_to_first_frame(const std::string& program, const std::vector<std::string>& env) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], kStampFd);
    std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
    std::vector<char*> envp;
    for (const std::string& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    pid_t pid = 0;
    const long long start = monotonic_ns();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (spawned != 0) {
        close(ends[0]);
        return -1;
    }
    std::string stamp;
    pollfd wait_for{ends[0], POLLIN, 0};
    char buffer[64];
    while (poll(&wait_for, 1, kPatienceMs) == 1) {
        const ssize_t got = read(ends[0], buffer, sizeof buffer);
        if (got <= 0) break;
        stamp.append(buffer, static_cast<size_t>(got));
    }
    close(ends[0]);
    if (stamp.empty()) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (stamp.empty()) return -1;
    return static_cast<double>(std::atoll(stamp.c_str()) - start) / 1e6;
}

double quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<size_t>(at);
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s <first_frame.so> <repetitions> <game> <yardstick>...\n", argv[0]);
        return 2;
    }
    const std::vector<std::string> env = child_environment(argv[1]);
    const int repetitions = std::max(1, std::atoi(argv[2]));
    // The game first, then the yardsticks.
    const std::vector<std::string> programs(argv + 3, argv + argc);
    const std::size_t count = programs.size();
    std::vector<std::string> names;
    for (const std::string& program : programs) names.push_back(program.substr(program.find_last_of('/') + 1));
    std::vector<std::vector<double>> times(count);
    // Per yardstick, the game's time over its own in the same round.
    std::vector<std::vector<double>> ratios(count);
    // One unmeasured start of each first, so all find the libraries and content in the page cache.
    for (int round = -1; round < repetitions; ++round) {
        std::vector<double> took(count);
        // Rotating which goes first, so none always follows the same one's exit.
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t which = (static_cast<std::size_t>(round + 1) + k) % count;
            took[which] = time_to_first_frame(programs[which], env);
            if (took[which] < 0) {
                std::fprintf(stderr, "%s presented no frame\n", programs[which].c_str());
                return 1;
            }
        }
        if (round < 0) continue;
        for (std::size_t which = 0; which < count; ++which) {
            times[which].push_back(took[which]);
            if (which > 0) ratios[which].push_back(took[0] / took[which]);
        }
    }
    std::printf("%-22s %9s %9s %9s   (ms from exec to the first presented frame, %d runs each)\n", "", "median",
                "quartile1", "quartile3", repetitions);
    for (std::size_t which = 0; which < count; ++which) {
        std::printf("%-22s %9.1f %9.1f %9.1f\n", names[which].c_str(), quantile(times[which], 0.5),
                    quantile(times[which], 0.25), quantile(times[which], 0.75));
    }
    for (std::size_t which = 1; which < count; ++which) {
        std::printf("game / %s: ratio of the medians %.3f; median of the rounds' ratios %.3f\n", names[which].c_str(),
                    quantile(times[0], 0.5) / quantile(times[which], 0.5), quantile(ratios[which], 0.5));
    }
    return 0;
}
