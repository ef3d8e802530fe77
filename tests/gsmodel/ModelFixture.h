#pragma once

#include "groupedgeometry/recorder/WzGiSimplifier.h"
#include "gsmodel/WzGsBlockNodeImpl.h"
#include "gsmodel/WzGsModelImpl.h"
#include "support/Fixture.h"

/// An entity of any class that counts how often it is vectorised.
template <class T>
class Counting : public T
{
public:
    Counting(const T& original, std::shared_ptr<int> count) : m_count(std::move(count)) { T::operator=(original); }

protected:
    OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const override
    {
        // Every class describes its traits before it is recorded; not every class lets its drawing be overridden.
        *m_count += dynamic_cast<const CWzGiSimplifier*>(traits) != nullptr;
        return T::subSetAttributes(traits);
    }

private:
    std::shared_ptr<int> m_count;
};

class GraphicsModel : public RenderFixture
{
protected:
    explicit GraphicsModel(Renderer renderer = CachedPainter()) : RenderFixture(std::move(renderer)) {}

    CWzGsModelImpl& Model() const { return *CWzGsModelImpl::Of(&Database()); }
    static CWzGsEntityNodeImpl& Node(OdDbObjectId id) { return *wzAsEntityNode(wzGsNodeFromStub(id)); }

    /// A copy of the entity that Recordings counts.
    template <class T>
    Entity<T> Counted(const Entity<T>& original)
    {
        const OdSmartPtr<T> copy = OdDbObjectImpl<Counting<T>>::createObject(*original.operator->(), m_recordings);
        return Entity<T>(copy);
    }

    /// How often the next repaint records a counted entity.
    int Recordings()
    {
        *m_recordings = 0;
        m_picture = Render();
        return *m_recordings;
    }

    /// Of the last call of Recordings.
    QImage m_picture;

private:
    const std::shared_ptr<int> m_recordings = std::make_shared<int>(0);
};
