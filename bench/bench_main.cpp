/*
 * Passes the command line to runBenchmarks and returns its status.
 */
#include "bench_support.h"

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
