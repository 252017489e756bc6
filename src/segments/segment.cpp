#include "segments/segment.h"

#include <algorithm>
#include <array>
#include <bit>
#include <typeinfo>
#include <cctype>
#include <mutex>
#include <unordered_map>

#include "core/text.h"
#include "validation/code_places.h"
#include "validation/element_checks.h"
#include "validation/position_check.h"
#include "validation/position_tables.h"

namespace velmora {

void Segment::prcSET_LOOPKEY(std::string prmTranSetIDCode, std::string prmHierarchLevelCode,
                             std::string prmTransmissionTypeCode, std::string prmLoopRecord1,
                             std::string prmLoopRecord2, std::string prmLoopRecord3) {
    setLoopKeys({prmTranSetIDCode, prmHierarchLevelCode, prmTransmissionTypeCode, prmLoopRecord1, prmLoopRecord2,
                 prmLoopRecord3});
}

void Segment::setLoopKeys(const LoopKeyViews& k) {
    if (k.empty()) {
        keys_.reset();
        return;
    }
    // The segments of a loop are made one after another, each given the
    // same keys, and loops inside it hand down keys of their own in
    // between: the keys of the last few loops seen on this thread are
    // shared rather than copied.
    thread_local SharedLoopKeys recent[4];
    thread_local unsigned next = 0;
    for (const auto& r : recent)
        if (r && k == *r) {
            keys_ = r;
            return;
        }
    keys_ = SharedLoopKeys(LoopKeys{k.tranSetIDCode, k.hierarchLevelCode, k.transmissionTypeCode, k.loopRecord1,
                                    k.loopRecord2, k.loopRecord3});
    recent[next++ % std::size(recent)] = keys_;
}

bool Segment::isOwnSegment(ParseContext& ctx, const std::string& text) const {
    return ctx.segmentId(text) == SegmentID();
}

bool Segment::codePlacesElsewhere(ParseContext& ctx, const std::string& rec) const {
    if (!ctx.insideTransactionSet || ctx.setKey.empty()) return false;
    // its own segment: the ID, then an element
    const std::string_view id = SegmentID();
    if (rec.size() <= id.size() || rec[id.size()] != ctx.delims.element ||
        !sameText(std::string_view(rec).substr(0, id.size()), id))
        return false;
    return fncCodePlacedElsewhere(ctx.setKey, LoopID, id, fncFieldView(rec, 1, ctx.delims));
}

bool Segment::childCodePlacedElsewhere(const ParseContext& ctx, std::string_view id, const std::string& rec) const {
    return ctx.insideTransactionSet && !ctx.setKey.empty() &&
           fncCodePlacedElsewhere(ctx.setKey, LoopID, id, fncFieldView(rec, 1, ctx.delims));
}

void Segment::checkPosition(ParseContext& ctx) {
    checkSegmentOrder(ctx, LoopID, SegmentID(), "", false, HIPAAErrors);
}

void Segment::parse(ParseContext& ctx, std::string& rec) {
    delims_ = ctx.delims;
    // a loop that carries on the body of a loop out of place reads no segment of its own
    // (given the text of that loop's start, which it may decline by its codes)
    const bool carrying = std::exchange(ctx.outOfPlace.carrying, false);
    if (declines(ctx, rec)) {
        ctx.declined = true;
        return;
    }
    if (carrying) {
        carryMisplacedBody(ctx, rec);
        return;
    }
    if (isOwnSegment(ctx, rec)) {
        // a loop took a segment: a loop out of place has ended, unless this
        // segment opens the loop that takes its start
        ctx.outOfPlace.tookSegment(this);
        textAt_ = ctx.reader.placeOf(rec);
        keepRead(ctx.elements, rec);
        if (ctx.settings.ValidateSyntax == 1) {
            checkFields(ctx);
            checkPosition(ctx);
        }
        afterRead(ctx);
        prcResetSegOrdArray();
        ctx.next(rec);
    }
    parseChildren(ctx, rec);
    // a segment that opens no loop, or a loop that took its first segment itself
    if (ctx.outOfPlace.heldBy == this) ctx.outOfPlace.clear();
}

std::string_view Segment::ownText() const {
    const long n = RecordStrings.Count();
    if (n == 0) return {};
    // the text read is kept under the segment ID, nearly always as the only one
    if (n > 1)
        if (const clsRecordString* r = RecordStrings.Item(SegmentID())) return r->Record;
    return RecordStrings.firstRecord();
}

bool Segment::fncCreateNodeInfo(colRecordNodes& nodes, const std::string& parentKey) {
    return fncCreateNodeInfo(nodes, parentKey.empty() ? NodeKey() : nodes.Item(parentKey).Key());
}

bool Segment::fncCreateNodeInfo(colRecordNodes& nodes, NodeKey parentKey) { return describe(nodes, parentKey, false); }

bool Segment::describeReleasing(colRecordNodes& nodes) {
    const bool result = describe(nodes, NodeKey(), true);
    releaseChildren();
    return result;
}

bool Segment::describeAhead(colRecordNodes* joins, bool packCaptions, std::shared_ptr<const ByteBuffer> file) {
    if (!aheadSlot()) return false;
    auto block = std::make_shared<AheadBlock>();
    if (joins) {
        block->nodes.shareTextsOf(*joins);
    } else {
        block->nodes.packCaptions(packCaptions);
        block->nodes.holdFile(std::move(file));
    }
    describeAheadInto(block);
    block->nodes.shrinkToFit();  // it waits for the end of the file (its captions packed)
    return true;
}

bool Segment::describeAheadInto(const std::shared_ptr<AheadBlock>& block) {
    std::shared_ptr<AheadBlock>* slot = aheadSlot();
    if (!slot) return false;
    if (describe(block->nodes, NodeKey(), true)) block->described = true;
    releaseChildren();
    *slot = block;
    return true;
}

const SlotTable* SlotTable::of(std::span<const Entry> entries) {
    if (entries.empty()) return nullptr;
    static std::mutex lock;
    static std::unordered_map<std::string, std::unique_ptr<SlotTable>> tables;
    const std::string bytes(reinterpret_cast<const char*>(entries.data()), entries.size_bytes());
    const std::lock_guard<std::mutex> held(lock);
    std::unique_ptr<SlotTable>& t = tables[bytes];
    if (!t) t.reset(new SlotTable(std::vector<Entry>(entries.begin(), entries.end())));
    return t.get();
}

void Segment::setSlots(const SlotTable* first, std::span<const SlotRef> more) {
    const char* self = reinterpret_cast<const char*>(this);
    const size_t before = first ? first->entries().size() : 0, n = before + more.size();
    // Every loop object asks, with the slots of its class: a thread keeps
    // the lists it used lately, found by a few of their entries and then
    // compared whole, and asks the program's list only for one it has not.
    thread_local std::array<const SlotTable*, 256> seen{};
    const auto at = [self](const SlotRef& r) { return reinterpret_cast<const char*>(r.slot) - self; };
    size_t h = n * 0x9E3779B97F4A7C15u ^ reinterpret_cast<uintptr_t>(first);
    if (!more.empty())
        h ^= reinterpret_cast<uintptr_t>(more.front().ops) * 31 + static_cast<size_t>(at(more.front())) * 131 +
             reinterpret_cast<uintptr_t>(more.back().ops) * 7 + static_cast<size_t>(at(more.back()));
    const SlotTable*& mine = seen[(h ^ (h >> 17)) % seen.size()];
    const auto same = [&](const SlotTable* t) {
        if (!t || t->entries().size() != n) return false;
        const std::span<const SlotTable::Entry> e = t->entries();
        if (first && !std::equal(e.begin(), e.begin() + static_cast<ptrdiff_t>(before), first->entries().begin()))
            return false;
        for (size_t i = 0; i < more.size(); ++i)
            if (e[before + i].at != at(more[i]) || e[before + i].ops != more[i].ops) return false;
        return true;
    };
    if (same(mine)) {
        slots_ = mine;
        return;
    }
    // (on the stack: a loop has a few dozen slots at most)
    std::array<SlotTable::Entry, 96> room;
    std::vector<SlotTable::Entry> big;
    SlotTable::Entry* entries = room.data();
    if (n > room.size()) {
        big.resize(n);
        entries = big.data();
    }
    size_t i = 0;
    if (first)
        for (const SlotTable::Entry& e : first->entries()) entries[i++] = e;
    for (const SlotRef& r : more) entries[i++] = {at(r), r.ops};
    slots_ = SlotTable::of({entries, n});
    mine = slots_;
}

void Segment::releaseChildren() {
    forEachSlot([](ChildSlot& s, const SlotOps& o) { o.release(s); });
    foreign_.reset();
    // the room of both lists too: a released object (a transaction set
    // finished ahead) may wait a long while, and holds only its own segment
    order_.clear();
    slots_ = nullptr;
}

namespace {

// Adds the nodes from+1..from+count of a block made in parts, in order, as
// the block holds them: those without a parent there go under parent.
void addPart(colRecordNodes& nodes, const colRecordNodes& block, NodeKey parent, size_t from, size_t count) {
    long first = 0;  // the id the block's node from+1 gets here
    for (size_t k = from + 1; k <= from + count; ++k) {
        const clsRecordNode& n = block.Item(static_cast<long>(k));
        const NodeKey up =
            n.ParentKey.empty() ? parent : NodeKey(first + n.ParentKey.id() - static_cast<long>(from) - 1);
        const clsRecordNode& made =
            nodes.Add(n.RecordString.view(), block.caption(n), up, n.NodeType(), n.RecordType().view(),
                      n.Relationship(), n.ErrorSeverity(), n.ErrorDescription().view(), n.LoopID().view());
        if (!first) first = made.id();
    }
}

// Whether a finding's source names an element of the segment id: the ID and
// two digits, perhaps with a component ("CLM01", "CLM05-1").
bool namesElementOf(std::string_view id, std::string_view source) {
    if (source.size() < id.size() + 2 || source.substr(0, id.size()) != id) return false;
    const std::string_view rest = source.substr(id.size());
    const size_t dash = rest.find('-');
    if (dash != std::string_view::npos && !allDigits(rest.substr(dash + 1))) return false;
    return rest.substr(0, dash).size() == 2 && allDigits(rest.substr(0, dash));
}

}  // namespace

bool Segment::describe(colRecordNodes& nodes, NodeKey parentKey, bool release) {
    return describe(nodes, parentKey, release, nullptr);
}

bool Segment::showsFindingOfLoop(const clsHIPAAError& e) const {
    // a start that is missing has no elements to report on: what the checks
    // say of them is the start's one finding already
    return showsFinding(e) && (present() || !startMissing_ || !namesElementOf(SegmentID(), e.ErrSource));
}

bool Segment::describe(colRecordNodes& nodes, NodeKey parentKey, bool release,
                       std::vector<const Segment*>* startless) {
    bool result = present();
    NodeKey childParent = parentKey;
    // A loop opened without its start has no node of its own: what the checks
    // found on it (its missing segments, names, child loops) is shown on the
    // first segment present below it, beside the start's own finding there.
    const auto shownOf = [](const Segment& holder) {
        long n = 0;
        for (long i = 1; i <= holder.HIPAAErrors.Count(); ++i) n += holder.showsFindingOfLoop(holder.HIPAAErrors.Item(i));
        return n;
    };
    std::vector<const Segment*> handing;
    // (not a loop that may be one segment of the next loop written ahead of
    // its start: what it lacks besides its start is no second fault)
    const bool hands = !present() && startMissing_ && !bodyAheadOfStart_ && shownOf(*this) > 0;
    if (hands) {
        if (!startless) startless = &handing;
        startless->push_back(this);
    }
    if (present()) {
        beforeDescribe();
        long shown = shownOf(*this);
        if (startless)
            for (const Segment* loop : *startless) shown += shownOf(*loop);
        const bool errs = shown > 0;
        // the text as the file holds it is shown in place, without a copy
        const std::string_view text = textAt_ == std::string_view::npos ? std::string_view(ownText())
                                                                        : nodes.fileText(textAt_, ownText());
        clsRecordNode& own = nodes.Add(text, caption(), parentKey, nodeType(), nodeRecordType(),
                                       relationship(), errs ? kSeverityHasErrors : kSeverityNone,
                                       errs ? ownErrorDescription() : std::string(), nodeLoopID());
        const NodeKey ownKey = own.Key();
        childParent = ownKey;
        const std::string E(1, delims_.element), T(1, delims_.terminator);
        std::vector<DetailRow> rows;
        details(rows);
        std::string made;
        for (auto& row : rows) {
            if (!row.ownRecord)
                made = row.record ? (row.recordAsIs ? *row.record : *row.record + T) : row.label + E + row.text + T;
            nodes.Add(row.ownRecord ? text : std::string_view(made),
                      row.description ? *row.description : row.label + "  " + row.text, ownKey,
                      nodetype::Detail, row.recordType, 4, row.ownSeverity && errs ? kSeverityHasErrors : kSeverityNone,
                      row.ownSeverity && errs ? ownErrorDescription() : std::string(),
                      row.loopId ? std::string_view(*row.loopId) : LoopID.view());
        }
        const auto showAll = [&](const Segment& holder) {
            for (long i = 1; i <= holder.HIPAAErrors.Count(); ++i) {
                const clsHIPAAError& e = holder.HIPAAErrors.Item(i);
                if (!holder.showsFindingOfLoop(e)) continue;
                std::string desc = e.ErrDescription;
                if (delims_.component) std::replace(desc.begin(), desc.end(), delims_.component, '.');
                nodes.Add("_Error " + e.ErrSource + E + desc + T, "<Error> " + e.ErrSource + ": " + e.ErrDescription,
                          ownKey, nodetype::Error, "", 4, e.ErrSeverity, "", nodeLoopID());
            }
        };
        if (shown > 0) {
            showAll(*this);
            if (startless)
                for (const Segment* loop : *startless) showAll(*loop);
        }
        if (startless) startless->clear();
        startless = nullptr;
    }
    for (auto& item : order_) {
        if (!item.child) continue;
        Segment& c = *item.child;
        if (std::shared_ptr<AheadBlock>* ahead = c.aheadSlot(); ahead && *ahead) {
            // described already: its nodes go in here, under the parent it
            // would have had (a block shared with the siblings after it goes
            // in whole at the first of them)
            AheadBlock& block = **ahead;
            const NodeKey under = item.beside ? parentKey : childParent;
            if (block.parts.size() > 1) {
                if (block.partsJoined < block.parts.size()) {
                    const size_t n = block.parts[block.partsJoined++];
                    addPart(nodes, block.nodes, under, block.nodesJoined, n);
                    block.nodesJoined += n;
                    // the last part lets go of the block
                    if (block.partsJoined == block.parts.size()) block.nodes = colRecordNodes();
                }
            } else if (!std::exchange(block.joined, true)) {
                nodes.appendBlock(std::move(block.nodes), under);
            }
            if (block.described) result = true;
            ahead->reset();
            continue;
        }
        if (!c.present() && c.order_.empty()) continue;
        std::vector<const Segment*>* waiting = startless && !startless->empty() ? startless : nullptr;
        if (c.describe(nodes, item.beside ? parentKey : childParent, release, waiting)) result = true;
        // described, and everything below it with it
        if (release) c.releaseChildren();
    }
    // (a loop without a segment present below it: nothing of its own to show them on)
    if (hands && !startless->empty() && startless->back() == this) startless->pop_back();
    return result;
}

bool Segment::fncGET_RECORD_STRINGS(colRecordStrings& data) {
    bool ok = true;
    if (present()) data.Add(std::string(ownText()), std::string(SegmentID()));
    forEachSlot([&](ChildSlot& s, const SlotOps& o) { ok = o.gather(s, data) && ok; });
    return gatherForeign(data) && ok;
}

long Segment::fncRecordCount() const {
    long n = RecordStrings.Count();
    forEachSlot([&](const ChildSlot& s, const SlotOps& o) { n += o.recordCount(s); });
    if (foreign_)
        for (auto& f : *foreign_) n += f->fncRecordCount();
    return n;
}

void Segment::prcSetRecordStrings() {
    // An object built in code, never parsed, writes with the usual delimiters.
    if (!delims_.known()) delims_ = Delimiters{'*', ':', '~'};
    // The elements as read, so that positions the class does not model stay.
    std::vector<std::string> elems;
    const std::string was(ownText());
    if (!was.empty()) {
        RecordView r;
        r.split(was, delims_);
        elems.reserve(static_cast<size_t>(r.elementCount()));
        for (int k = 1; k <= r.elementCount(); ++k) elems.emplace_back(r.element(k));
    }
    // only the elements read from the file are kept at the end; those of an
    // earlier rebuild are not
    const size_t readCount = std::min(elems.size(), static_cast<size_t>(elementsRead_));
    for (auto& [k, p] : modelledElements()) {
        if (k < 1) continue;
        if (elems.size() < static_cast<size_t>(k)) elems.resize(static_cast<size_t>(k));
        elems[static_cast<size_t>(k - 1)] = p;
    }
    // trailing empty elements are cut, but never one that was read
    size_t last = elems.size();
    while (last > readCount && elems[last - 1].empty()) --last;
    elems.resize(last);
    RecordStrings = colRecordStrings();
    bool any = std::any_of(elems.begin(), elems.end(), [](const std::string& s) { return !s.empty(); });
    // a segment left without any element value is no segment
    if (!any) return;
    std::string text(SegmentID());
    for (auto& e : elems) {
        text += delims_.element;
        text += e;
    }
    text += delims_.terminator;
    std::string key(SegmentID());
    RecordStrings.keepText(std::move(text), std::string(SegmentID()), key);
}

void Segment::prcResetSegOrdArray() {
    order_.clear();
    orderReset_ = true;
}

void Segment::prcAddSegOrdArrayItem(std::string_view prmID, uint32_t prmIndex, Segment* child, bool beside) {
    // the blank first item (also for a loop that never read its own segment),
    // with room for the few children most loops hold
    if (order_.empty()) order_.push_back(OrderItem{});
    OrderItem item{child, prmIndex, {}, beside};
    const std::string id = fncPadLeft(prmID, 3, ' ');
    if (id.size() == 3) id.copy(item.id, 3);  // a longer one is its child's ID, read from it
    order_.push_back(item);
}

std::string OrderItem::text() const {
    std::string t;
    if (id[0] || id[1] || id[2])
        t.assign(id, 3);
    else if (child)
        t = fncPadLeft(child->SegmentID(), 3, ' ');
    if (index) t += std::to_string(index);
    return t;
}

std::span<const OrderItem> Segment::orderItems() const {
    static const OrderItem blank[1]{};
    return order_.empty() && orderReset_ ? std::span<const OrderItem>(blank) : std::span<const OrderItem>(order_);
}

void OrderList::push_back(const OrderItem& item) {
    // full at no items, and at four or more that are a power of two
    if (n_ == 0 || (n_ >= 4 && std::has_single_bit(n_))) {
        if (n_ == UINT32_MAX) throw std::length_error("OrderList");
        auto* more = new OrderItem[n_ == 0 ? 4 : size_t{n_} * 2];
        std::copy(items_, items_ + n_, more);
        delete[] std::exchange(items_, more);
    }
    items_[n_++] = item;
}

StringArray Segment::SegmentOrderArray() const {
    StringArray out;
    for (auto& i : orderItems()) out.push_back(i.text());
    return out;
}

int elementNumberOf(std::string_view code, std::string_view segmentId) {
    if (code.size() <= segmentId.size()) return 0;
    std::string_view digits = code.substr(segmentId.size());
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
    }
    return n;
}

bool sameCode(std::string_view a, std::string_view b) { return sameFolded(a, b); }

void checkElementInto(colHIPAAErrors& errors, std::string_view value, std::string_view name, std::string_view type,
                      int min, int max) {
    prcCheckElement(errors, value, name, type, min, max);
}

}  // namespace velmora

namespace velmora {

namespace {

ChildSlot& slotAt(Segment& loop, int64_t at) {
    return *reinterpret_cast<ChildSlot*>(reinterpret_cast<char*>(&loop) + at);
}

// A lending of child from loop, the slot of loop that holds it told (no
// slot where none of slots does).
Segment::Lent lendingFrom(Segment& loop, const SlotTable* slots, Segment& child) {
    Segment::Lent lent{};
    lent.from = &loop;
    lent.child = &child;
    if (slots)
        for (const SlotTable::Entry& e : slots->entries())
            if (const long at = e.ops->placeOf(slotAt(loop, e.at), &child)) {
                lent.fromSlot = e.at;
                lent.fromOps = e.ops;
                lent.fromPlace = at;
                break;
            }
    return lent;
}

}  // namespace

std::optional<Segment::Lent> Segment::lendChild(Segment& child, Segment& to, ParseContext* checks) {
    // (a segment alone: a loop's start is read with its body where it stands)
    if (!to.slots_ || &to == this || child.slots_) return std::nullopt;
    Lent lent = lendingFrom(*this, slots_, child);
    lent.to = &to;
    // (the same slot of a loop of this class; else the one slot of `to` of
    // the child's class, or of its ID for one kept out of place)
    const std::string_view id = fncSegmentIDView(child.ownText(), child.delimiters());
    int found = 0;
    for (const SlotTable::Entry& e : to.slots_->entries())
        if (!lent.fromOps                      ? !id.empty() && e.ops->childId() == id
            : typeid(*this) == typeid(to) ? e.at == lent.fromSlot
                                          : e.ops->childType() == lent.fromOps->childType()) {
            lent.toSlot = e.at;
            lent.toOps = e.ops;
            ++found;
        }
    if (found != 1) return std::nullopt;
    if (!lent.fromOps) {
        if (!foreign_ || std::none_of(foreign_->begin(), foreign_->end(), [&](const auto& f) { return f.get() == &child; }))
            return std::nullopt;
        lent.readAnew = lent.toOps->readAnew(slotAt(to, lent.toSlot), child, to.LoopID.view(), checks);
        // (a segment alone: one that would start a loop of its own there is
        // not read anew without its body; a class that starts loops in other
        // sets, as a trace, is read anew where its set's loops hold it plain)
        if (lent.readAnew->slots_ && fncIsLoopStartSegment(to.lkeyTranSetIDCode().view(), id)) {
            lent.toOps->detach(slotAt(to, lent.toSlot), lent.toOps->placeOf(slotAt(to, lent.toSlot), lent.readAnew));
            return std::nullopt;
        }
        return lent;
    }
    std::unique_ptr<Segment> taken = lent.fromOps->detach(slotAt(*this, lent.fromSlot), lent.fromPlace);
    if (!taken) return std::nullopt;
    lent.toOps->attach(slotAt(to, lent.toSlot), std::move(taken), 1);
    lent.hiddenAt = hideItemOf(child);
    return lent;
}

size_t Segment::hideItemOf(const Segment& child) {
    // (a walk of the order array passes over an item without its child)
    for (size_t i = 0; i < order_.size(); ++i)
        if (order_[i].child == &child) {
            order_[i].child = nullptr;
            return i + 1;
        }
    return 0;
}

std::optional<Segment::Lent> Segment::setAsideChild(Segment& child) {
    Lent lent = lendingFrom(*this, slots_, child);
    if (!lent.fromOps) return std::nullopt;
    lent.aside = lent.fromOps->detach(slotAt(*this, lent.fromSlot), lent.fromPlace).release();
    if (!lent.aside) return std::nullopt;
    lent.hiddenAt = hideItemOf(child);
    return lent;
}

void Segment::giveBack(Lent& lent) {
    if (lent.hiddenAt) lent.from->order_[lent.hiddenAt - 1].child = lent.child;
    if (lent.aside) {
        lent.fromOps->attach(slotAt(*lent.from, lent.fromSlot), std::unique_ptr<Segment>(std::exchange(lent.aside, nullptr)),
                             lent.fromPlace);
        return;
    }
    ChildSlot& slot = slotAt(*lent.to, lent.toSlot);
    if (lent.readAnew) {
        // what the validator said of the segment read anew is said of the one kept out of place
        const long at = lent.toOps->placeOf(slot, lent.readAnew);
        if (!at) return;
        std::unique_ptr<Segment> made = lent.toOps->detach(slot, at);
        for (long i = 1; i <= made->HIPAAErrors.Count(); ++i) lent.child->HIPAAErrors.Add(made->HIPAAErrors.pointerAt(i));
        return;
    }
    if (const long at = lent.toOps->placeOf(slot, lent.child))
        lent.fromOps->attach(slotAt(*lent.from, lent.fromSlot), lent.toOps->detach(slot, at), lent.fromPlace);
}

void Segment::keepRead(RecordView& record, std::string_view text) {
    record.split(text, delims_);
    loadFields(record);
    elementsRead_ = record.elementCount();
    std::string type(record.id());
    std::string key = type;
    // the views end here: the text itself is kept
    RecordStrings.keepText(text, std::move(type), key);
}

void Segment::readAnew(const Segment& from, std::string_view loopID, ParseContext* checks) {
    delims_ = from.delimiters();
    LoopID = loopID;
    RecordView record;
    keepRead(record, from.ownText());
    if (checks) checkFields(*checks);
}

}  // namespace velmora
