// Writes an interchange that grows in one part only (see Hostile in
// generate.h), for measuring what a byte of such a file costs.
// usage: velmora-gen-hostile OUT components|empty|groups|sets COUNT
#include <cstdio>
#include <cstdlib>
#include <string>

#include "generate.h"

using namespace velmora::bench;

int main(int argc, char** argv) {
    Hostile shape{};
    char* end = nullptr;
    const long count = argc == 4 ? std::strtol(argv[3], &end, 10) : 0;
    if (argc != 4 || !hostileFromName(argv[2], shape) || *end != '\0' || count < 1) {
        std::fprintf(stderr, "usage: velmora-gen-hostile OUT components|empty|groups|sets COUNT\n");
        return 2;
    }
    const std::string text = hostileInterchange(shape, count);
    FILE* f = std::fopen(argv[1], "wb");
    const bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (!f || std::fclose(f) != 0 || !ok) {
        std::perror(argv[1]);
        return 1;
    }
    std::printf("%s: %zu bytes\n", argv[1], text.size());
    return 0;
}
