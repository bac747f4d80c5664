#pragma once
// One figure of a benchmark program that prints its own table, in the form scripts/bench
// collects into its table of every benchmark: "figure: NAME = VALUE UNIT".

#include <cstdio>
#include <string>

inline void PrintFigure(const std::string& name, double value, const char* unit)
{
    std::printf("figure: %s = %.6g %s\n", name.c_str(), value, unit);
}
