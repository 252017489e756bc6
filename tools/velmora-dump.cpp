// Reads an X12 file and prints what the reader makes of it.
#include <cstdio>
#include <string>

#include "reader/segment_reader.h"

using namespace velmora;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmora-dump FILE [--no-syntax]\n");
        return 2;
    }
    std::string path = argv[1];
    bool exists = false;
    std::string head = readFileHead(path, &exists);
    if (!exists) {
        std::printf("Unable to find file %s\n", path.c_str());
        return 1;
    }
    std::string version = fncGetISAVersion(head);
    Delimiters d;
    colRecords recs = fncReadFileRecords(path, d);
    std::printf("Version: %s\n", version.c_str());
    auto show = [](char c) { return c == 0 ? std::string("(none)") : c == '\r' ? std::string("CR") : c == '\n' ? std::string("LF") : std::string(1, c); };
    std::printf("Delimiters: element %s component %s terminator %s\n", show(d.element).c_str(),
                show(d.component).c_str(), show(d.terminator).c_str());
    std::printf("Segments: %ld\n", recs.Count());
    return 0;
}
