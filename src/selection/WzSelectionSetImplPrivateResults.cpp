// Telling the user what a selection found, and what had to be left out.

#include "selection/WzSelectionSetImplPrivate.h"

#include "kernel/WzDatabase.h"
#include "kernel/WzDocument.h"
#include "kernel/WzSettings.h"
#include "kernel/WzUserIO.h"
#include "sdk/db/views/OdDbViewport.h"
#include "selection/WzSelectionRules.h"

#include <algorithm>
#include <array>

namespace
{
using Set = CWzSelectionSetImplPrivate;
using RemoveInfo = CWzSelectionSet::RemoveInfo;

/// The words for one reason. The last is for a request of a single entity, where the reason has such a form.
struct ReasonTexts
{
    // Points at one counter of RemoveInfo, so the same value tells the reason apart and reads its
    // count.
    WzRemoveReason reason;
    // Holds the digit 1 itself, while the plural text has %1, which takes the count.
    const char* one;
    const char* many;
    const char* single = nullptr;
};

// The macro only marks a text for translation; Set::tr looks it up when the line is printed.
constexpr ReasonTexts kOtherSpace{&RemoveInfo::outsideDrawingArea,
                                  QT_TRANSLATE_NOOP("CWzSelectionSetImplPrivate", "1 was not in drawing area."),
                                  QT_TRANSLATE_NOOP("CWzSelectionSetImplPrivate", "%1 were not in drawing area.")};
constexpr ReasonTexts kLocked{&RemoveInfo::locked,
                              QT_TRANSLATE_NOOP("CWzSelectionSetImplPrivate", "1 was on a locked layer."),
                              QT_TRANSLATE_NOOP("CWzSelectionSetImplPrivate", "%1 were on a locked layer."),
                              QT_TRANSLATE_NOOP("CWzSelectionSetImplPrivate", "The entity is on a locked layer.")};
constexpr ReasonTexts kHidden{&RemoveInfo::hidden,
                              QT_TRANSLATE_NOOP("CWzSelectionSetImplPrivate", "1 was on a hidden layer."),
                              QT_TRANSLATE_NOOP("CWzSelectionSetImplPrivate", "%1 were on a hidden layer.")};
constexpr ReasonTexts kFrozen{&RemoveInfo::frozen,
                              QT_TRANSLATE_NOOP("CWzSelectionSetImplPrivate", "1 was on a frozen layer."),
                              QT_TRANSLATE_NOOP("CWzSelectionSetImplPrivate", "%1 were on a frozen layer.")};
constexpr ReasonTexts kWorkingSet{&RemoveInfo::outsideWorkingSet,
                                  QT_TRANSLATE_NOOP("CWzSelectionSetImplPrivate", "1 was not in the working set."),
                                  QT_TRANSLATE_NOOP("CWzSelectionSetImplPrivate", "%1 were not in the working set.")};
constexpr ReasonTexts kClouds{
    &RemoveInfo::clouds, QT_TRANSLATE_NOOP("CWzSelectionSetImplPrivate", "1 cloud has been removed from selection."),
    QT_TRANSLATE_NOOP("CWzSelectionSetImplPrivate", "%1 clouds have been removed from selection."),
    QT_TRANSLATE_NOOP("CWzSelectionSetImplPrivate", "The cloud has been removed from selection.")};

// Lines come out in the order of the list, and a reason left out of the list is not printed even
// if it has a count.
void PrintReasons(CWzUserIO& io, const RemoveInfo& counts, std::initializer_list<ReasonTexts> reasons, bool single)
{
    for (const ReasonTexts& texts : reasons)
    {
        const std::uint32_t count = counts.*texts.reason;
        if (count == 0)
            continue;
        // The single form wins whatever the count. A reason without one falls back: a hidden
        // entity gives "1 was on a hidden layer." even for a single request.
        if (single && texts.single)
            io.WriteLine(Set::tr(texts.single));
        else
            io.WriteLine(count == 1 ? Set::tr(texts.one) : Set::tr(texts.many).arg(count));
    }
}

/// The members that are to leave a set.
class Rejects
{
public:
    /// Without a reason the entity leaves silently.
    void Add(const OdDbObjectId& id, WzRemoveReason reason = nullptr)
    {
        // The place of the reason in kRemovalOrder picks the list, and no reason gives list 0. A
        // new reason must be entered there too, as find would otherwise yield 7, one past the last
        // list.
        m_ids[std::ranges::find(kRemovalOrder, reason) - kRemovalOrder.begin()].append(id);
        if (reason)
            ++(m_counts.*reason);
        // A silent removal makes an operation too; the result stays false only while every entity
        // added is outside the working set.
        m_isOperation |= reason != &RemoveInfo::outsideWorkingSet;
    }

    const RemoveInfo& GetCounts() const { return m_counts; }
    /// Whether reactors hear of the removals as one operation.
    bool IsOperation() const { return m_isOperation; }

    // Ids leave reason by reason, not in drawing order. One id can stand in several lists, and a
    // clip boundary is listed without a check that it is a member, so Remove must cope with ids
    // the set does not hold.
    void RemoveFrom(CWzSelectionSet& set) const
    {
        for (const OdDbObjectIdArray& ids : m_ids)
        {
            for (const OdDbObjectId& id : ids)
                set.Remove(id);
        }
    }

private:
    // Must stay declared before m_ids, which takes its size from here.
    static constexpr std::array<WzRemoveReason, 7> kRemovalOrder{nullptr,
                                                                 &RemoveInfo::outsideDrawingArea,
                                                                 &RemoveInfo::hidden,
                                                                 &RemoveInfo::frozen,
                                                                 &RemoveInfo::locked,
                                                                 &RemoveInfo::outsideWorkingSet,
                                                                 &RemoveInfo::clouds};

    std::array<OdDbObjectIdArray, kRemovalOrder.size()> m_ids;
    RemoveInfo m_counts;
    bool m_isOperation = false;
};

/// Null for anything but a viewport with a clip boundary.
OdDbObjectId ClipBoundaryOf(const OdDbObjectId& id)
{
    const OdDbViewportPtr viewport = OdDbViewport::cast(id.openObject());
    return viewport ? viewport->nonRectClipEntityId() : OdDbObjectId::kNull;
}

// Works from either side: a viewport takes its boundary along, and a boundary is recognised by a
// clipped viewport among its persistent reactors. When both are members, the boundary is added
// twice.
void RejectClippedViewportOrBoundary(const OdDbEntity& entity, Rejects& rejects)
{
    if (const OdDbObjectId boundaryId = ClipBoundaryOf(entity.objectId()); !boundaryId.isNull())
    {
        rejects.Add(entity.objectId());
        rejects.Add(boundaryId);
    }
    else if (std::ranges::any_of(entity.getPersistentReactors(),
                                 [](const OdDbObjectId& id) { return !ClipBoundaryOf(id).isNull(); }))
        rejects.Add(entity.objectId());
}

void Judge(const OdDbEntity& entity, const CWzSelectionRules& rules, Rejects& rejects)
{
    const OdDbObjectId id = entity.objectId();
    if (rules.Has(CWzSelectionSet::kRemoveClippedViewports))
        RejectClippedViewportOrBoundary(entity, rejects);
    // The first space or layer reason ends the judging, so such an entity is not also counted as a
    // cloud or as outside the working set.
    if (const WzRemoveReason reason = rules.CheckSpaceAndLayer(entity, entity))
        return rejects.Add(id, reason);

    // No return here: a cloud outside the working set raises both counts by one.
    if (rules.IsOutsideWorkingSet(id))
        rejects.Add(id, &RemoveInfo::outsideWorkingSet);
    if (rules.IsCloud(entity))
        rejects.Add(id, &RemoveInfo::clouds);
    else if (CWzSelectionRules::IsOrphanedConstraint(entity))
        rejects.Add(id);
}
} // namespace

/// What the first viewport that found anything found.
std::uint32_t CWzSelectionSetImplPrivate::GetFoundInViewports() const
{
    const CWzDatabase* database = ACTIVE_DOCUMENT() ? ACTIVE_DOCUMENT()->GetWzDatabase() : nullptr;
    if (!database || database->IsModelLayoutActive())
        return 0;
    // The counts are not added up: results of 0, 3 and 5 give 3.
    for (const PaperSpaceSelection& result : m_paperSpaceResults)
    {
        if (result.selectionSet->GetFound() > 0)
            return result.selectionSet->GetFound();
    }
    return 0;
}

void CWzSelectionSetImplPrivate::PrintResults(CWzUserIO* io) const
{
    if (!io)
        return;
    const std::uint64_t total = GetTotal();
    const bool reportsDuplicates = WzSettings().reportDuplicates && m_duplicated != 0;

    QString line;
    // With an empty set and nothing removed, the viewports' count stands in for m_found.
    if (total == 0 && m_removed == 0)
        line = tr("%1 found").arg(GetFoundInViewports());
    else if (reportsDuplicates)
        line = tr("%1 found (%2 duplicate)").arg(m_found).arg(m_duplicated);
    else
        line = tr("%1 found").arg(m_found);
    if (m_removed != 0)
        line += tr(", %1 removed").arg(m_removed);
    if (m_groupsFound != 0)
        line += tr(", %1 egroup").arg(m_groupsFound);
    // The total is left out when it would only repeat the found count. With 3 found and 5 in the
    // set, the line reads "3 found, 5 total".
    if (reportsDuplicates || m_removed != 0 || total != m_found)
        line += tr(", %1 total").arg(total);

    io->WriteLine(line);
    PrintReasons(*io, m_removeInfo, {kOtherSpace, kLocked, kHidden, kFrozen, kWorkingSet, kClouds}, false);
}

CWzSelectionSet::RemoveInfo CWzSelectionSetImplPrivate::RemoveInvalid(int flags, CWzUserIO* io, bool single)
{
    const CWzSelectionRules rules(GetWzDocument(), flags);
    Rejects rejects;
    // Members are only gathered here and removed after the loop, since GetIdArray returns a
    // reference to the set's own array. Ids that cannot be opened are passed over and stay in the
    // set.
    for (const OdDbObjectId& id : GetIdArray())
    {
        if (const OdDbEntityPtr entity = id.openObject())
            Judge(*entity, rules, rejects);
    }

    // Start and end must stay paired around the removals; both test the same value, which
    // RemoveFrom leaves unchanged.
    if (rejects.IsOperation())
        OnSelectionStarted(false, CWzSelectionData::kNonGraphic, {}, nullptr, CWzSelectionData::kById);
    // Hidden and frozen entities get no line here, though the returned counts include them.
    if (io)
        PrintReasons(*io, rejects.GetCounts(), {kLocked, kOtherSpace, kWorkingSet, kClouds}, single);
    rejects.RemoveFrom(*this);
    if (rejects.IsOperation())
        OnSelectionEnded(false);
    // The counts need not add up to the number of entities removed: silent removals are missing,
    // and an entity with two reasons counts twice.
    return rejects.GetCounts();
}
