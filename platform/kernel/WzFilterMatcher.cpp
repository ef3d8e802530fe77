/*
 * Tests one object against a filter, a linked list whose items are either operator strings or
 * values with a group code. Matcher walks the list once; for a value item, Property fetches what
 * the object has under the same code, and Holds compares the two by the relation that came just
 * before, or by equality when none did. An empty Value means that the object lacks the property,
 * and an empty optional means that the filter is malformed; both end as a condition or filter that
 * does not match.
 */
#include "kernel/WzFilterMatcher.h"

#include "kernel/WzAPI.h"
#include "sdk/db/OdDbDatabase.h"
#include "sdk/db/OdWildcard.h"
#include "sdk/db/entities/blocks/OdDbBlockReference.h"
#include "sdk/db/entities/curves/OdDbArc.h"
#include "sdk/db/entities/curves/OdDbCircle.h"
#include "sdk/db/entities/curves/OdDbLine.h"
#include "sdk/db/entities/curves/OdDbPoint.h"
#include "sdk/db/entities/text/OdDbMText.h"
#include "sdk/db/entities/text/OdDbText.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"

#include <QStringList>

#include <optional>

namespace
{
using namespace WzGroupCode;
using Value = qrb_resbufW::Value;

/// Groups nested deeper than this count as malformed, which bounds the recursion.
constexpr int kMaxDepth = 256;
constexpr int kAxes = 3;

Value FirstPoint(const OdDbEntity& entity)
{
    if (const auto* line = dynamic_cast<const OdDbLine*>(&entity))
        return line->startPoint();
    if (const auto* circle = dynamic_cast<const OdDbCircle*>(&entity))
        return circle->center();
    if (const auto* arc = dynamic_cast<const OdDbArc*>(&entity))
        return arc->center();
    if (const auto* point = dynamic_cast<const OdDbPoint*>(&entity))
        return point->position();
    if (const auto* text = dynamic_cast<const OdDbText*>(&entity))
        return text->position();
    if (const auto* reference = dynamic_cast<const OdDbBlockReference*>(&entity))
        return reference->position();
    return {};
}

// Takes z from the first point where the entity has one, otherwise the lowest z of its extents;
// empty when those cannot be had either.
Value Elevation(const OdDbEntity& entity)
{
    const Value first = FirstPoint(entity);
    if (const auto* point = std::get_if<OdGePoint3d>(&first))
        return point->z;
    OdGeExtents3d extents;
    return entity.getGeomExtents(extents) == eOk ? Value(extents.minPoint().z) : Value();
}

Value Size(const OdDbEntity& entity)
{
    if (const auto* circle = dynamic_cast<const OdDbCircle*>(&entity))
        return circle->radius();
    if (const auto* arc = dynamic_cast<const OdDbArc*>(&entity))
        return arc->radius();
    if (const auto* text = dynamic_cast<const OdDbText*>(&entity))
        return text->height();
    return {};
}

Value Text(const OdDbEntity& entity)
{
    if (const auto* text = dynamic_cast<const OdDbText*>(&entity))
        return text->textString();
    if (const auto* paragraph = dynamic_cast<const OdDbMText*>(&entity))
        return paragraph->contents();
    return {};
}

Value EntityProperty(const OdDbEntity& entity, std::int16_t code)
{
    switch (code)
    {
    case kLayer:
        return entity.layer();
    case kLinetype:
        return entity.linetype();
    case kLinetypeScale:
        return entity.linetypeScale();
    case kColor:
        // Integers are brought to std::int32_t, the one integer type that AsNumber and the bit
        // test in Holds look for.
        return std::int32_t(entity.colorIndex());
    case kLineWeight:
        return std::int32_t(entity.lineWeight());
    case kInvisible:
        return std::int32_t(entity.visibility() != OdDb::kVisible);
    case kText:
        return Text(entity);
    case kFirstPoint:
        return FirstPoint(entity);
    case kElevation:
        return Elevation(entity);
    case kSize:
        return Size(entity);
    case kSecondPoint:
        if (const auto* line = dynamic_cast<const OdDbLine*>(&entity))
            return line->endPoint();
        return {};
    case kThickness:
        if (const auto* curve = dynamic_cast<const OdDbExtrudableCurve*>(&entity))
            return curve->thickness();
        return {};
    case kBlockName:
        if (const OdDbBlockTableRecordPtr block = entity.referencedBlockId().openObject())
            return block->getName();
        return {};
    case kInPaperSpace:
        if (const OdDbBlockTableRecordPtr block = entity.blockId().openObject())
            return std::int32_t(block->isLayout() && block->objectId() != entity.database()->getModelSpaceId());
        // Gives 1 only for a layout block other than model space, so an entity inside an ordinary
        // block definition gives 0.
        return {};
    default:
        return {};
    }
}

/// Empty when the object has no such property.
Value Property(const OdDbObject& object, std::int16_t code)
{
    // These three codes apply to any object, so they are answered before the cast; the remaining
    // ones are empty for an object that is no entity.
    if (code == kType)
        return object.isA()->dxfName();
    if (code == kHandle)
        return object.getDbHandle().ascii();
    if (code == kEntity)
    {
        CWzEntityName name{};
        CWzAPI::GetADSName(name, object.objectId());
        return name;
    }
    const auto* entity = dynamic_cast<const OdDbEntity*>(&object);
    return entity ? EntityProperty(*entity, code) : Value();
}

// Lets integers and reals be compared with each other, so a filter's integer 1 matches a thickness
// of 1.0.
std::optional<double> AsNumber(const Value& value)
{
    if (const auto* integer = std::get_if<std::int32_t>(&value))
        return *integer;
    const auto* real = std::get_if<double>(&value);
    return real ? std::optional(*real) : std::nullopt;
}

/// Applies a relation to values that are only equal or not.
bool HoldsForEquality(const QString& relation, bool equal)
{
    // A relation not named here, such as "<" on a text, is false whether or not the values are
    // equal.
    return relation == u"*" || (equal ? relation == u"=" : relation == u"!=" || relation == u"/=" || relation == u"<>");
}

bool HoldsForNumbers(const QString& relation, double actual, double wanted)
{
    // Equality is decided first and within a tolerance, so a radius that differs from 5 by
    // rounding alone fails "< 5" and passes "<= 5".
    const bool equal = OdEqual(actual, wanted);
    if (relation == u"<" || relation == u"<=")
        return equal ? relation.endsWith(u'=') : actual < wanted;
    if (relation == u">" || relation == u">=")
        return equal ? relation.endsWith(u'=') : actual > wanted;
    return HoldsForEquality(relation, equal);
}

/// The relation may name one for each axis, as in ">,>,*".
bool HoldsForPoints(const QString& relation, const OdGePoint3d& actual, const OdGePoint3d& wanted)
{
    const QStringList byAxis = relation.split(u',');
    // Probing with false picks out "*" and the inequality relations, which must judge the point as
    // a whole. By axis, (1,2,3) "!=" (1,2,4) would fail on x, though the points differ.
    if (byAxis.size() == 1 && HoldsForEquality(relation, false))
        return HoldsForEquality(relation, actual.isEqualTo(wanted));
    for (int axis = 0; axis < kAxes; ++axis)
    {
        // A single relation must hold on each axis; in a list, an axis left out counts as "*", so
        // ">,>" leaves z free.
        const QString own = byAxis.size() == 1 ? relation : byAxis.value(axis, QStringLiteral("*"));
        if (!HoldsForNumbers(own, actual[axis], wanted[axis]))
            return false;
    }
    return true;
}

bool Holds(const QString& relation, const Value& actual, const qrb_resbufW& condition)
{
    const Value& wanted = condition.value;
    // With "&" one common bit is enough, with "&=" the whole mask must be set: 6 against mask 3
    // shares bit 2, so "&" holds and "&=" does not.
    if (relation == u"&" || relation == u"&=")
    {
        const auto* bits = std::get_if<std::int32_t>(&actual);
        const auto* mask = std::get_if<std::int32_t>(&wanted);
        return bits && mask && (relation == u"&" ? (*bits & *mask) != 0 : (*bits & *mask) == *mask);
    }
    if (const auto number = AsNumber(actual), limit = AsNumber(wanted); number && limit)
        return HoldsForNumbers(relation, *number, *limit);
    // Values of different kinds fail under any relation, even "*" and "!=". An absent property
    // thus fails too: a line has no radius, so "!= 5" on its size is false.
    if (actual.index() != wanted.index())
        return false;

    if (const auto* text = std::get_if<OdString>(&actual))
    {
        // Type names and text contents are matched with case, other strings such as layer names
        // without. The filter's string is the wildcard pattern.
        const bool keepsCase = condition.code == kType || condition.code == kText;
        return HoldsForEquality(relation,
                                (keepsCase ? odutWcMatch : odutWcMatchNoCase)(*text, std::get<OdString>(wanted)));
    }
    if (const auto* point = std::get_if<OdGePoint3d>(&actual))
        return HoldsForPoints(relation, *point, std::get<OdGePoint3d>(wanted));
    const auto* name = std::get_if<CWzEntityName>(&actual);
    return name && HoldsForEquality(relation, *name == std::get<CWzEntityName>(wanted));
}

/// Reads a filter by recursive descent. No value stands for a malformed one.
class Matcher
{
public:
    Matcher(const OdDbObject& object, const qrb_resbufW* filter) : m_object(object), m_item(filter) {}

    bool Match()
    {
        while (m_item)
        {
            // Terms at the top level must all hold, and reading stops at the first that does not,
            // so what follows it is not checked for form.
            if (!ReadTerm(0).value_or(false))
                return false;
        }
        return true;
    }

private:
    /// In upper case; empty when the current item is no operator.
    QString Operator() const
    {
        // Only looks, without advancing. An operator item that holds no string also reads as
        // empty, and ReadTerm then rejects it.
        const auto* text = m_item && m_item->code == kOperator ? std::get_if<OdString>(&m_item->value) : nullptr;
        return text ? text->toUpper() : QString();
    }

    // Needs a current item; the callers have just seen one, through a non-empty operator or a null
    // check.
    void Advance() { m_item = m_item->next.get(); }

    // Reads a group or one condition with its optional relation, and leaves m_item just past it.
    std::optional<bool> ReadTerm(int depth)
    {
        const QString word = Operator();
        if (!word.isEmpty())
            Advance();
        if (word == u"<AND" || word == u"<OR" || word == u"<XOR" || word == u"<NOT")
            return depth < kMaxDepth ? ReadGroup(word.mid(1), depth + 1) : std::nullopt;

        // Relations are made of symbols, so a word that begins with a letter is a closer out of
        // place, such as "OR>" inside "<AND". A relation must also be followed by a value, not by
        // the end of the list or another operator.
        const bool isStrayWord = !word.isEmpty() && word.front().isLetter();
        if (isStrayWord || !m_item || m_item->code == kOperator)
            return std::nullopt;
        const bool holds =
            Holds(word.isEmpty() ? QStringLiteral("=") : word, Property(m_object, m_item->code), *m_item);
        Advance();
        return holds;
    }

    std::optional<bool> ReadGroup(const QString& kind, int depth)
    {
        int terms = 0;
        int holding = 0;
        // Each term is read even when the outcome is already settled, so that m_item ends at the
        // closer. If the list runs out first, Operator is empty, ReadTerm gives no value and the
        // loop ends there.
        for (const QString closer = kind + u'>'; Operator() != closer; ++terms)
        {
            const std::optional<bool> holds = ReadTerm(depth);
            if (!holds)
                return std::nullopt;
            holding += *holds ? 1 : 0;
        }
        Advance();

        // NOT takes exactly one term, XOR exactly two, AND and OR at least one. With two of three
        // terms holding, OR is true (2 > 0) and AND is false (2 is not 3).
        if (kind == u"NOT")
            return terms == 1 ? std::optional(holding == 0) : std::nullopt;
        if (kind == u"XOR")
            return terms == 2 ? std::optional(holding == 1) : std::nullopt;
        return terms > 0 ? std::optional(kind == u"OR" ? holding > 0 : holding == terms) : std::nullopt;
    }

    const OdDbObject& m_object;
    const qrb_resbufW* m_item;
};
} // namespace

// A null filter matches any object, as the loop in Match then never runs.
bool wzMatchesFilter(const OdDbObject& object, const qrb_resbufW* filter)
{
    return Matcher(object, filter).Match();
}
