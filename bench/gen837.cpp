// Writes a valid 837 professional interchange of about the given size.
// usage: velmora-gen837 OUT.x12 SIZE_MB
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: velmora-gen837 OUT SIZE_MB\n");
        return 2;
    }
    const double target = std::atof(argv[2]) * 1e6;
    FILE* f = std::fopen(argv[1], "wb");
    if (!f) { std::perror(argv[1]); return 1; }
    std::string out;
    out.reserve(1 << 22);
    size_t written = 0;
    auto flush = [&] { std::fwrite(out.data(), 1, out.size(), f); written += out.size(); out.clear(); };
    out += "ISA*00*          *00*          *ZZ*SUBMITTER      *ZZ*RECEIVER       *070315*1230*U*00401*000000905*0*T*:~\n";
    out += "GS*HC*SUBMITTER*RECEIVER*20070315*1230*1*X*004010X098A1~\n";
    long sets = 0;
    while (written + out.size() < target || sets == 0) {
        ++sets;
        char ctl[16];
        std::snprintf(ctl, sizeof ctl, "%09ld", sets);
        long count = 0;
        auto seg = [&](const std::string& s) { out += s; out += "~\n"; ++count; };
        seg(std::string("ST*837*") + ctl);
        seg(std::string("BHT*0019*00*") + ctl + "*20070315*1230*CH");
        seg("REF*87*004010X098A1");
        seg("NM1*41*2*BILLING SERVICE*****46*12345");
        seg("PER*IC*JANE DOE*TE*5555551212");
        seg("NM1*40*2*RECEIVER*****46*67890");
        seg("HL*1**20*1");
        seg("NM1*85*2*CLINIC*****24*123456789");
        seg("N3*100 MAIN ST");
        seg("N4*ANYTOWN*PA*17000");
        long hl = 1;
        for (int sub = 0; sub < 200; ++sub) {
            ++hl;
            seg("HL*" + std::to_string(hl) + "*1*22*0");
            seg("SBR*P*18*GRP01******CI");
            seg("NM1*IL*1*DOE*JOHN****MI*ABC" + std::to_string(hl));
            seg("N3*1 ELM ST");
            seg("N4*ANYTOWN*PA*17000");
            seg("DMG*D8*19700101*M");
            seg("NM1*PR*2*PAYER*****PI*99999");
            seg("CLM*C" + std::to_string(hl) + "*100***11::1*Y*A*Y*Y*C");
            seg("HI*BK:4019");
            for (int line = 1; line <= 3; ++line) {
                seg("LX*" + std::to_string(line));
                seg("SV1*HC:99213*33.33*UN*1***1");
                seg("DTP*472*D8*20070301");
            }
        }
        ++count;
        out += "SE*" + std::to_string(count) + "*" + ctl + "~\n";
        if (out.size() > (1 << 21)) flush();
    }
    out += "GE*" + std::to_string(sets) + "*1~\n";
    out += "IEA*1*000000905~\n";
    flush();
    std::fclose(f);
    std::printf("%s: %zu bytes, %ld transaction sets\n", argv[1], written, sets);
    return 0;
}
