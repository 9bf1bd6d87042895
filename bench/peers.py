"""What a user would pick instead of Gráfok, timed on the same files.

Usage: peers.py loadtxt FILE | savetxt FILE OUT
Prints the seconds the numpy call alone took (interpreter start-up and, for
savetxt, reading the input are not counted).
"""
import sys
import time

import numpy


def main():
    what, path = sys.argv[1], sys.argv[2]
    if what == "loadtxt":
        start = time.perf_counter()
        numpy.loadtxt(path, skiprows=1, dtype=numpy.int32)
        print(time.perf_counter() - start)
    elif what == "savetxt":
        data = numpy.loadtxt(path, skiprows=1, dtype=numpy.int32, ndmin=2)
        start = time.perf_counter()
        numpy.savetxt(sys.argv[3], data, fmt="%d")
        print(time.perf_counter() - start)
    else:
        sys.exit("unknown peer " + what)


main()
