// Writes a valid interchange of about the given size: an 837 professional
// (the default), an 837 institutional or an 835, of 200 claims a
// transaction set, or as many as --claims says (1: a set per claim).
// usage: velmora-gen837 OUT.x12 SIZE_MB [837P|837I|835] [--claims N]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "generate.h"

using namespace velmora::bench;

int main(int argc, char** argv) {
    Kind kind = Kind::Professional837;
    int claimsPerSet = kClaimsPerSet;
    bool bad = false;
    std::vector<std::string> plain;
    for (int i = 1; i < argc; ++i)
        if (!claimsOption(argc, argv, i, claimsPerSet, bad)) plain.emplace_back(argv[i]);
    if (bad || plain.size() < 2 || plain.size() > 3 || (plain.size() == 3 && !kindFromName(plain[2], kind))) {
        std::fprintf(stderr, "usage: velmora-gen837 OUT SIZE_MB [837P|837I|835] [--claims N]\n");
        return 2;
    }
    const Generated g = writeInterchange(kind, plain[0], std::atof(plain[1].c_str()), claimsPerSet);
    if (!g.ok) { std::perror(plain[0].c_str()); return 1; }
    std::printf("%s: %zu bytes, %ld transaction sets of %d claims (%s)\n", plain[0].c_str(), g.bytes, g.sets,
                claimsPerSet, kindName(kind));
    return 0;
}
