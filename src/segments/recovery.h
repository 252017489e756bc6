#pragma once
// The loop every loop reads its children with (Segment::loopOver), and the
// recovery it runs on each segment its take refuses: kept where it stands,
// taken out of turn by a loop around it, or read as the body of a loop out
// of place. The rules it calls are in recovery.cpp (kept out of place, taken
// out of turn), recovery_look.cpp (the look for a loop without its start)
// and recovery_startless.cpp (opening one).
// Included at the end of segment.h.

namespace velmora {

template <class Take>
void Segment::loopOver(ParseContext& ctx, std::string& rec, Take&& take) {
    Segment* elsewhere = passedOverElsewhere(ctx);
    Segment* sibling = siblingBefore(ctx);
    Segment* passed = sibling && sibling->readsBodyLater() && readsBodyLater() ? passedOver(*sibling) : nullptr;
    if (!passed) passed = elsewhere;
    const bool handed = readLoop(ctx, rec, take, sibling, passed);
    noteStartAhead(ctx);
    if (handed) {
        handBodyTo(ctx, rec, *passed);
        return;
    }
    noteLoopEnded(ctx);
}

template <class Take>
bool Segment::readLoop(ParseContext& ctx, std::string& rec, Take& take, Segment* sibling, Segment* passed) {
    OpenLoopScope open(ctx, *this, take);
    ctx.openLoops.back().passed = passed;
    bool first = true;
    while (!rec.empty()) {
        std::string id = ctx.segmentId(rec);
        // a loop without its start that a loop around this one was told to
        // open here: this one ends, or is that loop and opens it
        if (ctx.startWithout.at == ctx.reader.bytesRead())
            if (const int made = openForStartWithout(ctx, rec)) {
                if (made < 0) return false;
                continue;
            }
        // (a segment written twice over is a repeat, not the body passed over)
        if (passed && ctx.openLoops.back().passesOn(id, ctx.tranSet) &&
            (wouldTake(ctx, take, id) || passed->readsOnAfterItsStart(id)) && !repeatsLastTaken(rec))
            return true;
        // the first segment after the start may be one of the body of the
        // loop before or of the loop around this one
        if (std::exchange(first, false) && strayAtStart(ctx, std::exchange(sibling, nullptr), id, rec) &&
            wouldTake(ctx, take, id) && passOverForeign(ctx, rec, id, true))
            continue;
        // this loop opened right after a loop out of place whose start it
        // takes: the rest of that loop's body stands here, and a loop of
        // that start's kind, made here, carries it on
        if (ctx.outOfPlace.heldBy == this) {
            const std::string start = ctx.outOfPlace.levels.front().start;
            // (a segment this loop would decline by its code, or take only
            // behind its place, is not its own)
            const bool takesId = wouldTake(ctx, take, id) && !childCodePlacedElsewhere(ctx, id, rec) &&
                                 ctx.openLoops.back().takesForward(id);
            // a segment of this loop's own that stands before the start's
            // place is read first: the body waits for it
            if (takesId && takesAheadOfMisplacedStart(ctx, id, start)) {
                ctx.outOfPlace.passing = true;
            } else if (carriesMisplacedBody(ctx, rec, id, takesId, wouldTake(ctx, take, start))) {
                const uint64_t before = ctx.reader.bytesRead();
                bool behind = false;
                const int reached = open.took(start, behind);
                // the loop is chosen by the start's codes, and reads on from here
                ctx.outOfPlace.carried = std::exchange(rec, ctx.outOfPlace.levels.front().text);
                ctx.outOfPlace.carrying = true;
                take(start);
                ctx.outOfPlace.carrying = false;
                // not carried on (declined by its codes): the segment is read here
                if (!ctx.outOfPlace.carried.empty()) rec = std::exchange(ctx.outOfPlace.carried, std::string());
                ctx.declined = false;
                ctx.childOutOfPlace = nullptr;
                open.giveBack(reached);
                if (ctx.reader.bytesRead() != before) continue;
            }
        }
        // a loop kept out of place is offered the segment before the
        // loops around this one; this loop keeps what it takes itself,
        // but for the names inside an LS of the loop out of place, and
        // but while it has taken nothing of its own (the loop out of
        // place came right after its start, with its body)
        if (ctx.outOfPlace.open() &&
            (ctx.outOfPlace.wrapOpen() || ctx.openLoops.back().reached == ctx.openLoops.back().start ||
             !wouldTake(ctx, take, id)) &&
            keepWithMisplacedLoop(ctx, rec, id))
            continue;
        const uint64_t before = ctx.reader.bytesRead();
        const size_t items = order_.size();
        // the place is reached as the segment is taken, before a loop it
        // opens reads on, and given back when it is not taken
        bool behind = false;
        const int reached = open.took(id, behind);
        // (a segment this loop lists and lacks is its own, out of order
        // behind its place: no other loop's, whatever stands after it)
        const bool own = behind && listsAndLacksOwn(ctx, id, rec);
        if (behind && !own && (bodyGoesOnOutside(ctx, id) || siblingWithoutItsStart(ctx, rec, id, reached))) {
            open.giveBack(reached);
            return false;
        }
        // (so too a segment it takes by its ID whose code places it in
        // another loop: a name's reference of a later name's qualifier)
        if (!behind && siblingByItsCode(ctx, rec, id, reached)) {
            open.giveBack(reached);
            return false;
        }
        // or the first segment of a child loop of this one written without
        // its start, as the segments after it tell
        if (behind && !own && childWithoutItsStart(ctx, rec, id, reached)) continue;
        // or the first of a child level's name's body, the level's HL and
        // the name's NM1 both missing
        // (asked as the loop stood before it took id)
        if (behind && !own) {
            const int now = std::exchange(ctx.openLoops.back().reached, reached);
            const int made = levelAndNameWithout(ctx, rec, id, true);
            if (made < 0) return false;
            if (made > 0) continue;
            ctx.openLoops.back().reached = now;
        }
        // a segment this loop would take behind its place, or a second
        // time where it holds one, that a loop around it takes (with the
        // segment after it) ahead of its first child, which this loop is
        // or stands in: that child is out of place, and ends here
        if (!own && (behind || ctx.openLoops.back().reached == ctx.openLoops.back().before) &&
            endsAsChildOutOfPlace(ctx, rec, id, behind)) {
            open.giveBack(reached);
            return false;
        }
        const bool taken = take(id);
        const bool declined = std::exchange(ctx.declined, false);
        if (std::exchange(ctx.outOfPlace.passing, false) && (!taken || declined)) ctx.outOfPlace.clear();
        if (!taken || declined) {
            open.giveBack(reached);
            if (std::exchange(ctx.endLoop, false)) return false;
            if (!passOverForeign(ctx, rec, id, declined)) return false;
            continue;
        }
        noteTaken(ctx, open, items, reached, behind);
        if (ctx.childOutOfPlace) {
            // a loop found out of place inside this one, which is that
            // loop or stands inside it: it ends here
            if (ctx.childOutOfPlaceAt < ctx.openLoops.size()) return false;
            // a child made some other way than by the slots keeps its slot
            ctx.childOutOfPlace = nullptr;
        }
        // A child that took its segment has read on; at the end of the
        // file the current segment is empty and the loop ends above.
        if (ctx.reader.bytesRead() == before) return false;
    }
    return false;
}

}  // namespace velmora
