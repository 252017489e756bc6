// Reads, parses and describes an X12 file without windows, and prints the
// node store: every node indented under its parent (key, node type, loop ID,
// caption, severity), then every error row with the key of its header.
// --quiet runs the same road and prints nothing but message boxes; --fields
// adds every field of every node in key order (for comparing two builds);
// --threads N finishes the sets on N threads (1: on the parse's own; the
// default is one per core).
// usage: velmora-dump FILE [--no-syntax] [--no-validate] [--quiet] [--fields] [--threads N]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/node_dump.h"
#include "core/nodes.h"
#include "road/road.h"

using namespace velmora;

namespace {

class PrintingNotifier : public Notifier {
public:
    void message(const std::string& text, const std::string& title) override {
        std::printf("MESSAGE [%s] %s\n", title.c_str(), text.c_str());
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmora-dump FILE [--no-syntax] [--no-validate] [--quiet] [--fields] [--threads N]\n");
        return 2;
    }
    std::string path = argv[1];
    PrintingNotifier notifier;
    ParseContext ctx(notifier);
    bool quiet = false, fields = false;
    RoadOptions options;
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--threads") && i + 1 < argc) options.threads = static_cast<unsigned>(std::atoi(argv[++i]));
        if (!std::strcmp(argv[i], "--no-syntax")) ctx.settings.ValidateSyntax = 0;
        if (!std::strcmp(argv[i], "--no-validate")) ctx.settings.ValidateTranSet = 0;
        if (!std::strcmp(argv[i], "--quiet")) quiet = true;
        if (!std::strcmp(argv[i], "--fields")) fields = true;
    }
    bool exists = false;
    std::string head = readFileHead(path, &exists);
    if (!exists) {
        std::printf("Unable to find file %s\n", path.c_str());
        return 1;
    }
    ctx.X12Version = fncGetISAVersion(head);
    if (!quiet) std::printf("Version: %s\n", ctx.X12Version.c_str());
    if (ctx.X12Version != "00401" && ctx.X12Version != "00501") {
        std::printf("Not parsed: the file is not a 4010 or 5010 interchange.\n");
        return 0;
    }
    colRecordNodes nodes;
    std::vector<std::pair<NodeKey, NodeKey>> errors;  // row key, header key
    if (!quiet)
        nodes.ErrorNodeAdded = [&](clsRecordNode& n) { errors.emplace_back(n.Key, nodes.parentHeader(n.Key)); };
    RoadResult r;
    try {
        r = runRoad(ctx, path, nodes, options);
    } catch (const VelmoraError& e) {
        std::printf("ERROR %ld %s: %s\n", e.number(), e.source().c_str(), e.description().c_str());
        return 1;
    }
    if (quiet) return 0;
    std::printf("Parsed segments: %ld\n", r.segmentsParsed);
    dumpNodes(nodes, [](std::string_view line) { std::fwrite(line.data(), 1, line.size(), stdout); });
    for (auto& [key, header] : errors)
        std::printf("ERROR %s under %s: %s\n", key.str().c_str(), header.str().c_str(),
                    nodes.caption(nodes.Item(key)).c_str());
    if (fields)
        for (const clsRecordNode* n : nodes)
            std::printf("FIELDS %s parent=%s type=%d rel=%d sev=%d rt=%s loop=%s err=%s children=%ld record=%.*s\n",
                        n->Key.str().c_str(), n->ParentKey.str().c_str(), n->NodeType, n->Relationship,
                        n->ErrorSeverity, n->RecordType.c_str(), n->LoopID.c_str(), n->ErrorDescription.c_str(),
                        n->ChildKeyCount(), static_cast<int>(n->RecordString.size()), n->RecordString.data());
    return 0;
}
