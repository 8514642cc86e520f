/* SPDX-License-Identifier: ISC */
/* Runs a command WARMUP and then RUNS times, each with standard input from
 * the file INPUT and its output thrown away, and prints the wall time of
 * each of the RUNS in nanoseconds, a line each: from before the process is
 * made to after it is reaped, with no shell between to measure and take
 * away. Exits 1, saying why, if a run fails or does not exit 0.
 *
 *   usage: wall WARMUP RUNS INPUT COMMAND [ARGUMENT...] */
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

static long long now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

int main(int argc, char **argv)
{
    if (argc < 5) {
        fputs("usage: wall WARMUP RUNS INPUT COMMAND [ARGUMENT...]\n", stderr);
        return 2;
    }
    const long warmup = atol(argv[1]);
    const long runs = atol(argv[2]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, argv[3], O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    for (long run = 0; run < warmup + runs; ++run) {
        pid_t pid;
        int status;
        const long long start = now();
        const int failed = posix_spawnp(&pid, argv[4], &actions, NULL, argv + 4, environ);
        if (failed != 0) {
            fprintf(stderr, "wall: %s: %s\n", argv[4], strerror(failed));
            return 1;
        }
        if (waitpid(pid, &status, 0) != pid) {
            perror("wall: waitpid");
            return 1;
        }
        const long long end = now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            fprintf(stderr, "wall: %s did not exit 0\n", argv[4]);
            return 1;
        }
        if (run >= warmup)
            printf("%lld\n", end - start);
    }
    return fflush(stdout) == 0 && !ferror(stdout) ? 0 : 1;
}
