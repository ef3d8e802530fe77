/// How the stages of a conveyor are linked. Links own nothing, and a node with nothing to do is linked around, so
/// that it costs nothing.
#pragma once

#include "sdk/gi/OdGiConveyorGeometry.h"
#include "sdk/rx/OdRxObject.h"

class OdGiConveyorOutput
{
public:
    virtual void setDestGeometry(OdGiConveyorGeometry& destination) = 0;
    virtual OdGiConveyorGeometry& destGeometry() const = 0;

protected:
    ~OdGiConveyorOutput() = default;
};

class OdGiConveyorInput
{
public:
    /// Points the source here and keeps it so. Adding a source again only points it here again.
    virtual void addSourceNode(OdGiConveyorOutput& source) = 0;
    virtual void removeSourceNode(OdGiConveyorOutput& source) = 0;

protected:
    ~OdGiConveyorInput() = default;
};

class OdGiConveyorNode : public OdRxObject
{
public:
    ODRX_DECLARE_MEMBERS(OdGiConveyorNode);

    virtual OdGiConveyorInput& input() = 0;
    virtual OdGiConveyorOutput& output() = 0;
};

/// The head of a chain: geometry is sent into `geometry`.
class OdGiConveyorEntryPoint final : public OdGiConveyorOutput
{
public:
    void setDestGeometry(OdGiConveyorGeometry& destination) override { m_destination = &destination; }
    OdGiConveyorGeometry& destGeometry() const override { return *m_destination; }
    OdGiConveyorGeometry& geometry() const { return *m_destination; }

private:
    OdGiConveyorGeometry* m_destination = &odgiEmptyGeometry();
};

/// The links of a node of the kind `Interface`. `Node` is the deriving class, which is an OdGiConveyorGeometry too.
template <class Node, class Interface>
class OdGiConveyorNodeImpl : public Interface, public OdGiConveyorInput, public OdGiConveyorOutput
{
public:
    OdGiConveyorInput& input() override { return *this; }
    OdGiConveyorOutput& output() override { return *this; }

    void addSourceNode(OdGiConveyorOutput& source) override
    {
        if (!m_sources.contains(&source))
            m_sources.append(&source);
        source.setDestGeometry(entry());
    }
    void removeSourceNode(OdGiConveyorOutput& source) override
    {
        if (m_sources.remove(&source))
            source.setDestGeometry(odgiEmptyGeometry());
    }

    void setDestGeometry(OdGiConveyorGeometry& destination) override
    {
        setDestGeometryNoUpdate(destination);
        if (isBypassed())
            updateLinks();
    }
    void setDestGeometryNoUpdate(OdGiConveyorGeometry& destination) { m_destination = &destination; }
    OdGiConveyorGeometry& destGeometry() const final { return *m_destination; }

protected:
    /// Whether the sources can go straight to the destination. Call `updateLinks` when the answer changes.
    virtual bool isBypassed() const { return false; }
    void updateLinks()
    {
        for (OdGiConveyorOutput* source : m_sources)
            source->setDestGeometry(entry());
    }

private:
    OdGiConveyorGeometry& entry() { return isBypassed() ? *m_destination : *static_cast<Node*>(this); }

    OdArray<OdGiConveyorOutput*> m_sources;
    OdGiConveyorGeometry* m_destination = &odgiEmptyGeometry();
};
