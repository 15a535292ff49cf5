/*
 * Moves a record pointer through open tables, in stored order or in the order of an index tag, and
 * keeps the set of those tables. A tag built ahead passes from a pending entry, filled by a
 * builder thread, into the map of finished tags, and the order in force caches a pointer into that
 * map. Builder threads touch the pending entry and the table but not the maps, which have no lock
 * of their own. A write or a close therefore first stops the builds, and a write then discards the
 * tags, because their positions belong to the old records.
 */
#include "engine/WorkArea.h"

#include "engine/Text.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace engine {

namespace {

std::string lowerName(std::string_view name)
{
    return toLower(trimBlanks(name));
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names of tables and tags are plain letters; only others go through the full case mapping.
bool sameName(std::string_view lower, std::string_view name)
{
    // `lower` must already be trimmed and in lower case; just `name` is adapted here, so "ab"
    // equals " AB " without building a string.
    while (!name.empty() && name.front() == ' ')
        name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    if (!isAscii(name))
        return lower == toLower(name);
    return lower.size() == name.size()
           && std::equal(lower.begin(), lower.end(), name.begin(), [](char a, char b) { return a == asciiLower(b); });
}

} // namespace

// A tag handed to the builders. Whoever finds it Queued first builds it: a builder thread, or the
// work area itself when a use cannot wait for the builders to reach it.
struct WorkArea::PendingTag {
    // A builder takes the state from Queued through Building to Ready; the work area takes it from
    // Queued to Dropped, and the job then returns without building. Changes are made under the
    // mutex.
    enum class State { Queued, Building, Ready, Dropped };
    std::mutex mutex;
    std::condition_variable done;
    State state = State::Queued;
    std::unique_ptr<Tag> tag;   // Ready; null when the build failed on its thread
};

WorkArea::WorkArea(int number, std::string alias, std::unique_ptr<DbfTable> table, std::vector<TagSpec> tags)
    : m_number(number), m_alias(lowerName(alias)), m_table(std::move(table)), m_tagSpecs(std::move(tags))
{
    // sameName expects lower case in its first argument, and the same names serve as keys of both
    // tag maps.
    for (TagSpec& spec : m_tagSpecs)
        spec.name = lowerName(spec.name);
    m_recno = m_table->recordCount() > 0 ? 1 : 0;
}

WorkArea::~WorkArea()
{
    stopTagBuilds();
}

std::string WorkArea::upperAlias() const
{
    return toUpper(m_alias);
}

const TagSpec* WorkArea::tagSpec(std::string_view name) const
{
    for (const TagSpec& spec : m_tagSpecs)
        if (sameName(spec.name, name))
            return &spec;
    return nullptr;
}

bool WorkArea::hasTag(std::string_view name) const
{
    return tagSpec(name) != nullptr;
}

void WorkArea::buildTagsAhead(TagBuilders& builders, std::string_view first)
{
    std::vector<const TagSpec*> specs;
    // An empty or unknown name gives null here, and the tags are then posted in the order of their
    // specs.
    const TagSpec* firstSpec = tagSpec(first);
    if (firstSpec)
        specs.push_back(firstSpec);
    for (const TagSpec& spec : m_tagSpecs)
        if (&spec != firstSpec)
            specs.push_back(&spec);
    for (const TagSpec* spec : specs) {
        // A name stands in at most one of the two maps: tag() takes the entry out of m_pending
        // before it fills m_tags, and this check keeps a second build from being posted.
        if (m_tags.count(spec->name) || m_pending.count(spec->name))
            continue;
        auto pending = std::make_shared<PendingTag>();
        m_pending.emplace(spec->name, pending);
        // The job shares ownership of the pending entry and has its own copy of the spec, but the
        // table is a plain pointer. That is why stopTagBuilds must run before the table is closed
        // or written.
        builders.post([pending, table = m_table.get(), spec = *spec] {
            {
                const std::lock_guard<std::mutex> lock(pending->mutex);
                if (pending->state != PendingTag::State::Queued)
                    return;
                // The build itself runs without the lock, so tagReady can read the state meanwhile
                // without waiting for the build to end.
                pending->state = PendingTag::State::Building;
            }
            std::unique_ptr<Tag> built;
            try {
                built = std::make_unique<Tag>(Tag::build(*table, spec));
            } catch (...) {
                // Left to the use, which builds it again where a failure is seen.
            }
            {
                const std::lock_guard<std::mutex> lock(pending->mutex);
                pending->tag = std::move(built);
                // Set after a failed build too, with a null tag; otherwise a thread waiting for
                // the build would never go on.
                pending->state = PendingTag::State::Ready;
            }
            pending->done.notify_all();
        });
    }
}

// A queued job that starts after this finds Dropped and returns before it touches the table, while
// a build under way is waited for. Finished tags that no use has fetched go away with their
// entries and are built again when needed.
void WorkArea::stopTagBuilds() const
{
    for (auto& entry : m_pending) {
        PendingTag& pending = *entry.second;
        std::unique_lock<std::mutex> lock(pending.mutex);
        if (pending.state == PendingTag::State::Queued)
            pending.state = PendingTag::State::Dropped;
        pending.done.wait(lock, [&pending] { return pending.state != PendingTag::State::Building; });
    }
    m_pending.clear();
}

bool WorkArea::tagReady(std::string_view name) const
{
    const TagSpec* spec = tagSpec(name);
    if (!spec)
        return false;
    if (const auto pending = m_pending.find(spec->name); pending != m_pending.end()) {
        const std::lock_guard<std::mutex> lock(pending->second->mutex);
        return pending->second->state == PendingTag::State::Ready && pending->second->tag;
    }
    const auto found = m_tags.find(spec->name);
    // A tag whose size differs from the record count would be rebuilt by tag(), so it does not
    // count as ready.
    return found != m_tags.end() && found->second->size() == m_table->recordCount();
}

const Tag* WorkArea::tag(std::string_view name) const
{
    const TagSpec* spec = tagSpec(name);
    if (!spec)
        return nullptr;
    if (const auto pending = m_pending.find(spec->name); pending != m_pending.end()) {
        // Keeps the entry alive after the erase, for the lock and the wait below.
        std::shared_ptr<PendingTag> waited = pending->second;
        m_pending.erase(pending);
        std::unique_lock<std::mutex> lock(waited->mutex);
        if (waited->state == PendingTag::State::Queued) {
            // Not started yet: building it here is sooner than waiting for a free thread.
            waited->state = PendingTag::State::Dropped;
        } else {
            // An entry found in the map is never Dropped, because both places that drop one also
            // take it out of the map. The state here is thus Building or Ready, and the wait ends.
            waited->done.wait(lock, [&] { return waited->state == PendingTag::State::Ready; });
            // After a failed build nothing is stored, so the code below builds the tag on this
            // thread, where an exception reaches the caller.
            if (waited->tag)
                m_tags[spec->name] = std::move(waited->tag);
        }
    }
    auto found = m_tags.find(spec->name);
    // A table written behind the work area's back (not through Workspace) changes its count;
    // positions of the old count would point outside the table.
    if (found != m_tags.end() && found->second->size() != m_table->recordCount()) {
        // The cached pointer must go before the tag it points to is destroyed.
        if (m_orderTag == found->second.get())
            m_orderTag = nullptr;
        m_tags.erase(found);
        found = m_tags.end();
    }
    if (found == m_tags.end()) {
        // The small allocations first: nothing is then left above the build's freed arena.
        found = m_tags.emplace(spec->name, std::make_unique<Tag>()).first;
        *found->second = Tag::build(*m_table, *spec);
    }
    return found->second.get();
}

bool WorkArea::setOrder(std::string_view tagName)
{
    if (trimBlanks(tagName).empty()) {
        m_order.clear();
        m_orderTag = nullptr;
        return true;
    }
    const TagSpec* spec = tagSpec(tagName);
    if (!spec)
        return false;
    // Choosing the order already in force keeps the cached tag. Nothing is built here; orderTag
    // does that at the first use of a position.
    if (spec->name != m_order)
        m_orderTag = nullptr;
    m_order = spec->name;
    return true;
}

const Tag* WorkArea::orderTag() const
{
    if (m_orderTag && m_orderTag->size() != m_table->recordCount())
        m_orderTag = nullptr;
    if (!m_orderTag && !m_order.empty())
        m_orderTag = tag(m_order);
    return m_orderTag;
}

std::uint32_t WorkArea::recnoAt(std::uint32_t position) const
{
    if (position >= recordCount())
        return 0;
    if (const Tag* order = orderTag())
        return order->recnoAt(position);
    return position + 1;
}

std::uint32_t WorkArea::positionOf(std::uint32_t recno) const
{
    // The check also protects the tag's lookup, which indexes by recno - 1 and would wrap around
    // for 0.
    if (recno == 0 || recno > recordCount())
        return recordCount();
    if (const Tag* order = orderTag())
        return order->positionOf(recno);
    return recno - 1;
}

void WorkArea::goTop()
{
    // On an empty table position 0 is already past the end, so this gives 0, which is eof.
    m_recno = recnoAt(0);
}

void WorkArea::goBottom()
{
    const std::uint32_t count = recordCount();
    m_recno = count > 0 ? recnoAt(count - 1) : 0;
}

void WorkArea::goRecord(std::uint32_t recno)
{
    m_recno = recno >= 1 && recno <= recordCount() ? recno : 0;
}

void WorkArea::goEof()
{
    m_recno = 0;
}

int WorkArea::skip(int n)
{
    if (eof() || n == 0)
        return 0;
    const std::int64_t position = positionOf(m_recno);
    const std::int64_t last = static_cast<std::int64_t>(recordCount()) - 1;
    // Computed in 64 bits, so a large n cannot overflow before the clamp. In a table of 10,
    // position 8 with n = 5 gives 13, clamped to 9, and the result is 1; position 2 with n = -5
    // ends at 0 and returns -2.
    const std::int64_t target = std::clamp<std::int64_t>(position + n, 0, last);
    m_recno = recnoAt(static_cast<std::uint32_t>(target));
    return static_cast<int>(target - position);
}

bool WorkArea::atFirst() const
{
    return !eof() && positionOf(m_recno) == 0;
}

bool WorkArea::atLast() const
{
    return !eof() && positionOf(m_recno) + 1 == recordCount();
}

bool WorkArea::seek(std::string_view text, std::string_view tagName)
{
    const Tag* byTag = tag(tagName);
    if (!byTag)
        return false;
    const std::optional<std::uint32_t> position = byTag->seek(*m_table, text);
    // The position belongs to the sought tag, so that tag translates it, not the order in force.
    m_recno = position ? byTag->recnoAt(*position) : 0;
    return position.has_value();
}

Value WorkArea::field(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_table->fields().size()))
        return Value{false, {}, "Tabulka " + m_table->path() + " nemá pole číslo " + std::to_string(index + 1) + "."};
    // The second test covers a table that has become shorter than the record pointer. The index
    // was checked before, so a wrong field reports its fault even at eof.
    if (eof() || m_recno > recordCount())
        return Value{};
    return m_table->value(m_recno, index);
}

Value WorkArea::field(std::string_view name) const
{
    const int index = m_table->fieldIndex(name);
    if (index < 0)
        return Value{false, {}, "Tabulka " + m_table->path() + " nemá pole " + std::string(name) + "."};
    return field(index);
}

bool WorkArea::isNull(std::string_view name) const
{
    const int index = m_table->fieldIndex(name);
    return index >= 0 && !eof() && m_recno <= recordCount() && m_table->isNull(m_recno, index);
}

void WorkArea::invalidateTags()
{
    stopTagBuilds();
    // m_order stays, so the order remains in force and its tag is built anew at the next use.
    m_orderTag = nullptr;
    m_tags.clear();
}

// --- Workspace ---

WorkArea* Workspace::open(int number, std::string alias, const std::string& path, DbfTable::Mode mode,
                          std::vector<TagSpec> tags, std::string* error)
{
    const std::string lower = lowerName(alias);
    if (lower.empty()) {
        if (error)
            *error = "Tabulku " + path + " nelze otevřít bez aliasu.";
        return nullptr;
    }
    // The same alias is accepted when it belongs to the work area about to be replaced.
    if (WorkArea* other = area(lower); other && other->number() != number) {
        if (error)
            *error = "Tabulku " + path + " nelze otevřít pod aliasem " + lower + ": ten už používá pracovní oblast "
                     + std::to_string(other->number()) + ".";
        return nullptr;
    }
    // Opened before the previous table is closed, so a failure leaves the old work area as it was.
    std::unique_ptr<DbfTable> table = DbfTable::open(path, mode, error);
    if (!table)
        return nullptr;
    // The lambda shares ownership of the holder rather than pointing to the Workspace. The
    // observer is copied under the lock and called outside it, so it may itself call
    // setChangeObserver without a deadlock.
    table->setChangeObserver([holder = m_changeObserver](const std::string& message) {
        std::function<void(const std::string&)> observer;
        {
            const std::lock_guard<std::mutex> lock(holder->mutex);
            observer = holder->observer;
            if (!observer)
                holder->untold.push_back(message);
        }
        if (observer)
            observer(message);
    });
    // Opening into an occupied work area closes the table that was there.
    if (auto previous = m_areas.find(number); previous != m_areas.end()) {
        if (m_selected == previous->second.get())
            m_selected = nullptr;
        m_areas.erase(previous);
    }
    auto area = std::make_unique<WorkArea>(number, lower, std::move(table), std::move(tags));
    WorkArea* opened = area.get();
    m_areas[number] = std::move(area);
    return opened;
}

void Workspace::setChangeObserver(std::function<void(const std::string& message)> observer)
{
    std::vector<std::string> untold;
    {
        const std::lock_guard<std::mutex> lock(m_changeObserver->mutex);
        m_changeObserver->observer = observer;
        // Messages are taken over only when there is somebody to tell; an empty observer leaves
        // them waiting. They are told below on the calling thread, after the lock is released.
        if (observer)
            untold.swap(m_changeObserver->untold);
    }
    for (const std::string& message : untold)
        observer(message);
}

WorkArea* Workspace::area(std::string_view alias)
{
    for (auto& [number, area] : m_areas)
        if (sameName(area->alias(), alias))
            return area.get();
    return nullptr;
}

WorkArea* Workspace::area(int number)
{
    const auto found = m_areas.find(number);
    return found == m_areas.end() ? nullptr : found->second.get();
}

std::vector<WorkArea*> Workspace::areas()
{
    std::vector<WorkArea*> out;
    out.reserve(m_areas.size());
    for (auto& [number, area] : m_areas)
        out.push_back(area.get());
    return out;
}

bool Workspace::select(std::string_view alias)
{
    WorkArea* chosen = area(alias);
    if (!chosen)
        return false;
    m_selected = chosen;
    return true;
}

Workspace::~Workspace()
{
    closeAll();
}

TagBuilders& Workspace::builders()
{
    if (!m_builders)
        m_builders = std::make_unique<TagBuilders>(m_builderThreads);
    return *m_builders;
}

void Workspace::buildTagsAhead()
{
    std::vector<WorkArea*> largestFirst = areas();
    // Builders start jobs in the order posted, so large tables come first; the stable sort leaves
    // tables of equal size in work-area order.
    std::stable_sort(largestFirst.begin(), largestFirst.end(),
                     [](const WorkArea* a, const WorkArea* b) { return a->recordCount() > b->recordCount(); });
    for (WorkArea* area : largestFirst)
        area->buildTagsAhead(builders(), {});
}

void Workspace::buildTagsAhead(WorkArea& area, std::string_view first)
{
    area.buildTagsAhead(builders(), first);
}

bool Workspace::zap(WorkArea& area, std::string* error)
{
    area.stopTagBuilds();
    const bool done = area.table().zap(error);
    // Done even when the write failed, since the builds were stopped and the state of the table
    // may have changed.
    area.invalidateTags();
    area.goEof();
    return done;
}

bool Workspace::append(WorkArea& area, const std::vector<std::string>& records, std::string* error)
{
    return appended(area, !records.empty(), [&] { return area.table().append(records, error); });
}

bool Workspace::appendBlock(WorkArea& area, std::string_view records, std::string* error)
{
    return appended(area, !records.empty(), [&] { return area.table().appendBlock(records, error); });
}

// Shared frame of both appends: `write` runs between stopping the builds and discarding the tags.
// Adding 3 records to 10 puts the pointer on 13; an empty or failed append leaves it alone unless
// its record no longer exists.
bool Workspace::appended(WorkArea& area, bool any, const std::function<bool()>& write)
{
    area.stopTagBuilds();
    const bool done = write();
    area.invalidateTags();
    if (done && any)
        area.goRecord(area.recordCount());
    else if (area.recno() > area.recordCount())
        area.goEof();
    return done;
}

void Workspace::closeAll()
{
    // Cleared first, as the pointer refers into m_areas. Destroying each area waits for its
    // running builds; the builder threads stay for tables opened later.
    m_selected = nullptr;
    m_areas.clear();
}

} // namespace engine
