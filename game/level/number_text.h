#pragma once
// Numbers as the interface shows them: the shortest text that reads back as
// the same value ("100", "87.5", "0.75").
#include <string>

std::string NumberText(float v);
std::string NumberText(int v);
