// Writes a valid interchange of about the given size: an 837 professional
// (the default), an 837 institutional or an 835.
// usage: velmora-gen837 OUT.x12 SIZE_MB [837P|837I|835]
#include <cstdio>
#include <cstdlib>

#include "generate.h"

using namespace velmora::bench;

int main(int argc, char** argv) {
    Kind kind = Kind::Professional837;
    if (argc < 3 || (argc > 3 && !kindFromName(argv[3], kind))) {
        std::fprintf(stderr, "usage: velmora-gen837 OUT SIZE_MB [837P|837I|835]\n");
        return 2;
    }
    const Generated g = writeInterchange(kind, argv[1], std::atof(argv[2]));
    if (!g.ok) { std::perror(argv[1]); return 1; }
    std::printf("%s: %zu bytes, %ld transaction sets (%s)\n", argv[1], g.bytes, g.sets, kindName(kind));
    return 0;
}
