// Reads, parses and describes an X12 file without windows, and prints the
// node store: every node indented under its parent (key, node type, loop ID,
// caption, severity), then every error row with the key of its header.
// The options stand before or after FILE; see kUsage.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/node_dump.h"
#include "core/nodes.h"
#include "road/road.h"

// the leak checker's, where the build links one (see endNow)
extern "C" void __lsan_do_leak_check() __attribute__((weak));

using namespace velmora;

namespace {

constexpr const char* kUsage =
    "usage: velmora-dump [OPTIONS] FILE [OPTIONS]\n"
    "Reads, checks, validates and describes an X12 file and prints its nodes.\n"
    "  --quiet        print nothing but messages (to time the road)\n"
    "  --fields       add every field of every node (to compare two builds)\n"
    "  --no-syntax    leave out the element and order checks\n"
    "  --no-validate  leave out the validation of the transaction sets\n"
    "  --threads N    finish the sets on N threads (1: on the parse's own;\n"
    "                 the default is one per core)\n"
    "  -h, --help     print this and end\n";

class PrintingNotifier : public Notifier {
public:
    void message(const std::string& text, const std::string& title) override {
        std::printf("MESSAGE [%s] %s\n", title.c_str(), text.c_str());
    }
};

struct Options {
    std::string path;
    bool quiet = false, fields = false, syntax = true, validate = true;
    RoadOptions road;
};

// false, with what to say, for arguments that are no run of the tool.
bool readOptions(int argc, char** argv, Options& o, std::string& problem) {
    bool havePath = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--threads") {
            char* end = nullptr;
            const long n = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : -1;
            if (i + 1 >= argc || *end != '\0' || n < 0 || n > 4096) {
                problem = "--threads needs a number of threads";
                return false;
            }
            o.road.threads = static_cast<unsigned>(n);
            ++i;
        } else if (a == "--no-syntax") {
            o.syntax = false;
        } else if (a == "--no-validate") {
            o.validate = false;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--fields") {
            o.fields = true;
        } else if (a.size() > 1 && a[0] == '-' && a != "--") {
            problem = "unknown option " + a;
            return false;
        } else {
            if (a == "--") {  // what follows is the file, whatever it is called
                if (++i >= argc) break;
            }
            if (havePath) {
                problem = "more than one file given";
                return false;
            }
            o.path = argv[i];
            havePath = true;
        }
    }
    if (!havePath) problem = "no file given";
    return havePath;
}

// Ends the process once its output is out, without taking apart what it
// built: the system takes the memory back at once. Under a leak checker
// (the address sanitizer's) the check runs first, as it would at a normal
// exit, when its options leave it on: what the store holds is still in
// reach here.
[[noreturn]] void endNow(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    if (__lsan_do_leak_check) __lsan_do_leak_check();
    std::_Exit(code);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--")) break;
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    Options o;
    std::string problem;
    if (!readOptions(argc, argv, o, problem)) {
        std::fprintf(stderr, "velmora-dump: %s\n%s", problem.c_str(), kUsage);
        return 2;
    }
    PrintingNotifier notifier;
    ParseContext ctx(notifier);
    if (!o.syntax) ctx.settings.ValidateSyntax = 0;
    if (!o.validate) ctx.settings.ValidateTranSet = 0;
    bool exists = false;
    std::string head = readFileHead(o.path, &exists);
    if (!exists) {
        std::printf("Unable to find file %s\n", o.path.c_str());
        return 1;
    }
    ctx.X12Version = fncGetISAVersion(head);
    if (!o.quiet) std::printf("Version: %s\n", ctx.X12Version.c_str());
    if (ctx.X12Version != "00401" && ctx.X12Version != "00501") {
        std::printf("Not parsed: the file is not a 4010 or 5010 interchange.\n");
        return 0;
    }
    // kept to the end of the process, which gives its memory back whole
    auto& nodes = *new colRecordNodes;
    std::vector<std::pair<NodeKey, NodeKey>> errors;  // row key, header key
    if (!o.quiet)
        nodes.ErrorNodeAdded = [&](clsRecordNode& n) { errors.emplace_back(n.Key(), nodes.parentHeader(n.Key())); };
    RoadResult r;
    try {
        r = runRoad(ctx, o.path, nodes, o.road);
    } catch (const VelmoraError& e) {
        std::printf("ERROR %ld %s: %s\n", e.number(), e.source().c_str(), e.description().c_str());
        endNow(1);
    }
    if (o.quiet) endNow(0);
    std::printf("Parsed segments: %ld\n", r.segmentsParsed);
    dumpNodes(nodes, [](std::string_view line) { std::fwrite(line.data(), 1, line.size(), stdout); });
    const auto put = [](const std::string& line) { std::fwrite(line.data(), 1, line.size(), stdout); };
    for (auto& [key, header] : errors) put(errorRowLine(nodes, key, header));
    if (o.fields)
        for (const clsRecordNode* n : nodes) put(nodeFieldsLine(*n));
    endNow(0);
}
