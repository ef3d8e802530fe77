/*
 * Decides whether an object passes a selection filter, by class and by a resbuf list of
 * conditions. The Evaluator walks the list once, keeping the state of the current group and of the
 * last comparison operator, and stops at the first verdict. What it cannot judge it defers, and
 * PassesFilterList then either asks the document's API or lets the object through, as the caller
 * chose. An object that fails a condition the Evaluator understands is thus rejected without that
 * call.
 */
#include "selection/WzSelectionFilter.h"

#include "kernel/WzAPI.h"
#include "kernel/WzDocument.h"
#include "sdk/db/OdDbEntity.h"
#include "sdk/db/OdWildcard.h"

#include <algorithm>
#include <optional>

namespace
{
enum class Verdict
{
    Fails,
    Passes,
    /// Nothing that the evaluator knows speaks against the object.
    Deferred
};

enum class Group
{
    None,
    And,
    Or,
    Xor,
    Not
};

struct GroupWords
{
    Group group;
    QLatin1String opener;
    QLatin1String closer;
};

const GroupWords kGroupWords[] = {{Group::And, QLatin1String("<AND"), QLatin1String("AND>")},
                                  {Group::Or, QLatin1String("<OR"), QLatin1String("OR>")},
                                  {Group::Xor, QLatin1String("<XOR"), QLatin1String("XOR>")},
                                  {Group::Not, QLatin1String("<NOT"), QLatin1String("NOT>")}};

/// Decides the common filters in one walk: type, layer, colour, handle and entity, compared for equality, in at most
/// one level of groups. Each step answers a verdict as soon as there is one.
class Evaluator
{
public:
    explicit Evaluator(const OdDbObject& object) : m_object(object), m_entity(dynamic_cast<const OdDbEntity*>(&object))
    {
    }

    Verdict Evaluate(const qrb_resbufW* filter)
    {
        for (const qrb_resbufW* item = filter; item; item = item->next.get())
        {
            // The test is whether the step holds a verdict, not which one, so Fails ends the walk
            // too. An empty step means to go on.
            if (const Step verdict = item->code == WzGroupCode::kOperator ? TakeOperator(*item) : TakeCondition(*item))
                return *verdict;
        }
        // Reached with a null filter as well, which passes.
        return m_isDeferred ? Verdict::Deferred : Verdict::Passes;
    }

private:
    using Step = std::optional<Verdict>;

    /// The innermost open group.
    struct OpenGroup
    {
        Group kind = Group::None;
        // The value of m_isDeferred when the group was opened, so that a satisfied Or can restore
        // it.
        bool wasDeferredBefore = false;
        int conditions = 0;
        int matches = 0;
        int unsupported = 0;
    };

    static Step FailUnless(bool condition) { return condition ? Step() : Verdict::Fails; }

    static bool IsSupported(std::int16_t code)
    {
        using namespace WzGroupCode;
        return code == kType || code == kLayer || code == kHandle || code == kColor || code == kEntity;
    }

    /// No value when the condition is about entities and the object is none.
    std::optional<bool> IsEqual(const qrb_resbufW& item) const
    {
        const auto* text = std::get_if<OdString>(&item.value);
        // Type, handle and entity are compared before the entity check, because they apply to
        // objects of every kind. A value of the wrong variant type counts as unequal.
        if (item.code == WzGroupCode::kType)
            return text && odutWcMatch(m_object.isA()->dxfName(), *text);
        if (item.code == WzGroupCode::kHandle)
            return text && m_object.getDbHandle() == OdDbHandle(*text);
        if (item.code == WzGroupCode::kEntity)
        {
            CWzEntityName own{};
            CWzAPI::GetADSName(own, m_object.objectId());
            const auto* name = std::get_if<CWzEntityName>(&item.value);
            return name && *name == own;
        }
        if (!m_entity)
            return std::nullopt;
        if (item.code == WzGroupCode::kLayer)
            return text && odutWcMatchNoCase(m_entity->layer(), *text);
        // Colour is all that is left here, since TakeCondition lets through only codes that
        // IsSupported accepts.
        const auto* color = std::get_if<std::int32_t>(&item.value);
        return color && *color == m_entity->colorIndex();
    }

    Step TakeCondition(const qrb_resbufW& item)
    {
        // An operator holds for one condition only. It is consumed before the early returns, so
        // that a skipped condition does not pass its "!=" on to the next.
        const bool wantsEqual = std::exchange(m_wantsEqual, true);
        if (m_depth > 1)
            return Verdict::Deferred;
        // One match settles an Or, so later conditions need no look, and an unsupported one among
        // them no longer defers.
        if (m_group.kind == Group::Or && m_group.matches > 0)
            return {};

        ++m_group.conditions;
        if (!IsSupported(item.code))
        {
            ++m_group.unsupported;
            m_isDeferred = true;
            return {};
        }

        const std::optional<bool> isEqual = IsEqual(item);
        // An empty optional equals neither true nor false, so a condition that does not apply
        // never matches, even with "!=". For an object on layer "0", the condition != "0" has
        // isEqual true and wantsEqual false: no match.
        const bool matches = isEqual == wantsEqual;
        m_group.matches += matches ? 1 : 0;
        // At the top level and in And, a mismatch fails at once, but a condition that does not
        // apply is passed over.
        if (m_group.kind == Group::None || m_group.kind == Group::And)
            return FailUnless(matches || !isEqual.has_value());
        // Not fails on a match. Or and Xor go on, as their counts are judged in Close.
        return FailUnless(m_group.kind != Group::Not || !matches);
    }

    Step TakeOperator(const qrb_resbufW& item)
    {
        const auto* text = std::get_if<OdString>(&item.value);
        const auto is = [text](QLatin1String word) { return text && text->compare(word, Qt::CaseInsensitive) == 0; };
        for (const GroupWords& words : kGroupWords)
        {
            if (is(words.closer))
                return Close(words.group);
            if (is(words.opener))
            {
                ++m_depth;
                // Replaces the state of an outer group, which is not needed again: the next
                // condition at this depth defers the whole filter.
                m_group = {words.group, m_isDeferred};
                return {};
            }
        }
        m_wantsEqual = is(QLatin1String("="));
        // Other operators, and values that are not text, are left to the API.
        return m_wantsEqual || is(QLatin1String("!=")) ? Step() : Verdict::Deferred;
    }

    /// An inner group gets here only when it is empty, so there is never an outer one to return to.
    Step Close(Group kind)
    {
        const OpenGroup group = std::exchange(m_group, {});
        // Also catches a closer with no group open, whose kind is None.
        if (group.kind != kind || group.conditions == 0)
            return Verdict::Fails;
        --m_depth;

        switch (kind)
        {
        case Group::Or:
            // An unsupported condition might still have matched, so only a group without any can
            // fail here.
            if (group.matches == 0)
                return group.unsupported > 0 ? Verdict::Deferred : Verdict::Fails;
            // The match outweighs unsupported conditions in this group, but not those before it.
            // For an Or of an unsupported condition and a matching type, the flag goes back to
            // false and the object can pass.
            m_isDeferred = group.wasDeferredBefore;
            return {};
        case Group::Xor:
            if (group.conditions != 2)
                return Verdict::Fails;
            return group.unsupported > 0 ? Verdict::Deferred : FailUnless(group.matches == 1);
        case Group::Not:
            // A match has already failed in TakeCondition. An unsupported condition has set
            // m_isDeferred, which Evaluate reports at the end.
            return FailUnless(group.conditions == 1);
        default:
            return {};
        }
    }

    const OdDbObject& m_object;
    const OdDbEntity* m_entity;
    OpenGroup m_group;
    int m_depth = 0;
    bool m_wantsEqual = true;
    bool m_isDeferred = false;
};

bool MatchesThroughAPI(const CWzDocument* document, const OdDbObjectId& id, const qrb_resbufW* filter)
{
    // An object that cannot be named to the API fails, whereas a document without an API lets it
    // pass.
    if (!document || id.isNull())
        return false;
    const CWzAPI* api = document->GetWzAPI();
    CWzEntityName name{};
    CWzAPI::GetADSName(name, id);
    return !api || api->MatchFilter(name, filter);
}
} // namespace

bool CWzSelectionFilter::PassesObjectFilters(const OdDbObject* object) const
{
    const auto isOfClass = [object](const OdRxClass* rxClass) { return object->isKindOf(rxClass); };
    // An empty list passes even a null object. Otherwise the null check must precede any_of,
    // because the lambda dereferences the object.
    return m_objectFilters.empty() || (object && std::ranges::any_of(m_objectFilters, isOfClass));
}

bool CWzSelectionFilter::PassesFilterList(const OdDbObject* object, Deferred deferred) const
{
    if (!m_filter)
        return true;
    // A null object fails, so the deferred branch below can dereference it without a check.
    const Verdict verdict = object ? Evaluator(*object).Evaluate(m_filter) : Verdict::Fails;
    if (verdict == Verdict::Deferred && deferred == Deferred::Settle)
        return MatchesThroughAPI(m_pDocument.Get(), object->objectId(), m_filter);
    // A deferred verdict that is not settled counts as passing, so true may then mean only that
    // nothing spoke against the object.
    return verdict != Verdict::Fails;
}
