#pragma once

// Scope objects that put a draw context into the state of one instance of a nested node, and back.

#include "common/WzExport.h"
#include "sdk/ge/OdGeMatrix3d.h"

#include <cstddef>

class CWzGsMatrixCalculator;
class CWzGsMetafileContext;
class CWzGsNodeModifier;
class CWzModifierTransformations;

/// Restores a context's current draw order, base draw order and draw-order denominator.
class WZRENDER_EXPORT CWzDrawOrderStateSaver
{
public:
    explicit CWzDrawOrderStateSaver(CWzGsMetafileContext* context);
    ~CWzDrawOrderStateSaver();
    CWzDrawOrderStateSaver(const CWzDrawOrderStateSaver&) = delete;
    CWzDrawOrderStateSaver& operator=(const CWzDrawOrderStateSaver&) = delete;

private:
    CWzGsMetafileContext* m_context;
    double m_current;
    double m_base;
    double m_denominator;
};

/// Applies the draw order of one instance. Null `modifiers` or a removed instance change nothing;
/// an index past the end throws std::out_of_range.
class WZRENDER_EXPORT CWzModifierDrawOrderScope
{
public:
    CWzModifierDrawOrderScope(CWzGsMetafileContext* context, const CWzModifierTransformations* modifiers,
                              std::size_t index);

private:
    CWzDrawOrderStateSaver m_saver;
};

/// Takes the entered geometry's transform off the model-transform stack, so that the instances' transforms can go
/// beneath it. `modifiers` may be null.
class WZRENDER_EXPORT CWzModifierTransformScope
{
public:
    CWzModifierTransformScope(CWzGsMatrixCalculator& calculator, const CWzModifierTransformations* modifiers);
    ~CWzModifierTransformScope();
    CWzModifierTransformScope(const CWzModifierTransformScope&) = delete;
    CWzModifierTransformScope& operator=(const CWzModifierTransformScope&) = delete;

private:
    CWzGsMatrixCalculator& m_calculator;
    const CWzModifierTransformations* m_modifiers;
};

/// Everything that one instance needs, for use inside a CWzModifierTransformScope: its transform, its clip, its draw
/// order and, on top, the entered geometry's transform. The instance must not be a removed one.
///
/// What is drawn may lie in other coordinates than the entered geometry: `contentsToGeometry` takes them there. It
/// goes on the stack together with the instance's transform, so that the context measures its pixel size and its
/// tolerances in the space of what is drawn, as it does when that is drawn without the cache: the measure depends on
/// how the space is turned, and a transform that only turns it afterwards is not measured again.
class WZRENDER_EXPORT CWzModifierInstanceScope
{
public:
    CWzModifierInstanceScope(CWzGsMetafileContext* context, const CWzModifierTransformations& modifiers,
                             std::size_t index, const OdGeMatrix3d& contentsToGeometry = OdGeMatrix3d::kIdentity);
    ~CWzModifierInstanceScope();
    CWzModifierInstanceScope(const CWzModifierInstanceScope&) = delete;
    CWzModifierInstanceScope& operator=(const CWzModifierInstanceScope&) = delete;

private:
    CWzGsMatrixCalculator& m_calculator;
    CWzModifierDrawOrderScope m_drawOrder;
    bool m_isClipped;
};
