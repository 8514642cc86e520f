/* SPDX-License-Identifier: ISC */
/*
 * Runs a command and writes to standard error how much of it was resident in
 * memory as it exited, in KiB: the Rss of /proc/PID/smaps_rollup, read while
 * the kernel holds the process at its exit. Unlike the maximum resident set
 * size that wait4 reports, which the kernel keeps in per-CPU counters and may
 * undercount by a hundred KiB or more, this is counted page by page.
 *
 *   usage: resident command [argument ...]
 */
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 2) {
        fputs("usage: resident command [argument ...]\n", stderr);
        return 2;
    }
    pid_t pid = fork();
    if (pid < 0) {
        perror("resident: fork");
        return 1;
    }
    if (pid == 0) {
        ptrace(PTRACE_TRACEME, 0, NULL, NULL);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int status;
    waitpid(pid, &status, 0);
    ptrace(PTRACE_SETOPTIONS, pid, NULL, (void *)(long)(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL));
    int signal = 0;
    for (;;) {
        ptrace(PTRACE_CONT, pid, NULL, (void *)(long)signal);
        if (waitpid(pid, &status, 0) < 0 || !WIFSTOPPED(status))
            break;
        signal = 0;
        if (status >> 8 != (SIGTRAP | PTRACE_EVENT_EXIT << 8)) {
            signal = WSTOPSIG(status);
            continue;
        }
        char path[64];
        char line[256];
        snprintf(path, sizeof path, "/proc/%d/smaps_rollup", (int)pid);
        FILE *smaps = fopen(path, "r");
        while (smaps != NULL && fgets(line, sizeof line, smaps) != NULL)
            if (strncmp(line, "Rss:", 4) == 0)
                fprintf(stderr, "resident: %s", line + 4);
        if (smaps != NULL)
            fclose(smaps);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
