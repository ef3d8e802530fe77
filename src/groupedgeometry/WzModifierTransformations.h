#pragma once

#include "common/WzExport.h"
#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/rx/OdRxObject.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

class CWzGsNodeModifier;

/// A handle to the instances of one nested node; copies share the array. A null entry is a removed instance.
/// Drawing code that wants fewer instances assigns another list to its handle and never edits the shared array.
class CWzGsNodeModifierList
{
public:
    using Entry = OdSharedPtr<CWzGsNodeModifier>;

    CWzGsNodeModifierList() : m_entries(std::make_shared<std::vector<Entry>>()) {}
    explicit CWzGsNodeModifierList(std::size_t room) : CWzGsNodeModifierList() { m_entries->reserve(room); }
    // No move operations, so that a handle always has an array.
    CWzGsNodeModifierList(const CWzGsNodeModifierList&) = default;
    CWzGsNodeModifierList& operator=(const CWzGsNodeModifierList&) = default;

    std::size_t size() const { return m_entries->size(); }
    std::size_t capacity() const { return m_entries->capacity(); }
    bool empty() const { return m_entries->empty(); }
    void push_back(const Entry& entry) { m_entries->push_back(entry); }
    std::vector<Entry>::const_iterator begin() const { return m_entries->begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries->end(); }

    Entry& operator[](std::size_t index) const
    {
        if (index >= size())
            throw std::out_of_range("invalid vector<T> subscript");
        return (*m_entries)[index];
    }

private:
    std::shared_ptr<std::vector<Entry>> m_entries;
};

/// Carries all instances of a nested node down to the draw context, which draws the node's geometry once for each.
/// Instance i is placed in output space by base transform * its modifier's transform * current transform.
class WZRENDER_EXPORT CWzModifierTransformations
{
public:
    /// `baseTransform` is the model-to-output matrix outside the instances.
    CWzModifierTransformations(const CWzGsNodeModifierList& modifiers, const OdGeMatrix3d& baseTransform)
        : m_modifiers(modifiers), m_baseTransform(baseTransform)
    {
    }

    CWzGsNodeModifierList& GetModifiers() { return m_modifiers; }
    const CWzGsNodeModifierList& GetModifiers() const { return m_modifiers; }
    std::size_t GetCount() const { return m_modifiers.size(); }
    /// Null for a removed instance; throws std::out_of_range past the end.
    const CWzGsNodeModifier* GetModifier(std::size_t index) const { return m_modifiers[index].get(); }
    /// Whether some instance is clipped.
    bool HasClipping() const;

    const OdGeMatrix3d& GetBaseTransform() const { return m_baseTransform; }
    /// The product of the transforms of the grouped geometries entered with this bundle.
    const OdGeMatrix3d& GetCurrentTransform() const { return m_currentTransform; }
    /// The geometry-to-output matrix of one instance.
    OdGeMatrix3d GetInstanceTransform(const CWzGsNodeModifier& modifier) const;

    /// The draw context calls these when it enters and leaves a grouped geometry.
    void PushTransform(const OdGeMatrix3d& geometryToModel);
    void PopTransform();
    std::uint64_t GetDepth() const { return m_depth; }

    /// The draw-order denominator outside the instances, by which their draw orders are divided.
    double GetDrawOrderScale() const { return m_drawOrderScale; }
    void SetDrawOrderScale(double scale) { m_drawOrderScale = scale; }

private:
    CWzGsNodeModifierList m_modifiers;
    OdGeMatrix3d m_currentTransform;
    OdGeMatrix3d m_baseTransform;
    double m_drawOrderScale = 1.0;
    std::uint64_t m_depth = 0;
    /// Set when a geometry was left: the current transform starts afresh with the next outermost one.
    bool m_needsRecompute = false;
};

/// Whether `modifiers`, which may be null, lists any instance.
inline bool wzHasInstances(const CWzModifierTransformations* modifiers)
{
    return modifiers && modifiers->GetCount() > 0;
}
