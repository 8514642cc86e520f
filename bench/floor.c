/* SPDX-License-Identifier: ISC */
/* The floor: a process that starts and returns at once. */
int main(void)
{
    return 0;
}
