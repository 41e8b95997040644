#pragma once
// Prints, for each RTF file, its size, paragraphs and the codec's read and write throughput
// (the best of five rounds each). Returns 0, or 1 after naming a file it cannot read or parse.
int printThroughput(int count, char** files);
