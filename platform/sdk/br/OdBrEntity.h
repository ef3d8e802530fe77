/// Handles to the parts of a body, and the traversers that list them. None may outlive its body.
#pragma once

#include "sdk/br/OdModelerGeometry.h"

// A body pointer and a position in one of that body's arrays. The handle owns nothing, and copying
// it copies no geometry.
class OdBrEntity
{
public:
    OdBrEntity() = default;
    explicit OdBrEntity(const OdModelerGeometry* body, std::size_t index = 0) : m_body(body), m_index(index) {}

    bool isNull() const { return !m_body; }
    /// Whether two handles of one kind name the same part, however they were reached.
    bool isEqualTo(const OdBrEntity* other) const { return m_body == other->m_body && m_index == other->m_index; }
    const OdModelerGeometry* body() const { return m_body; }

protected:
    const OdModelerGeometry* m_body = nullptr;
    // Counts from 0, whereas subentity indices count from 1. It does not say which array it
    // belongs to, so face 0 and edge 0 of one body would compare equal.
    std::size_t m_index = 0;
};

class OdBrBrep : public OdBrEntity
{
public:
    using OdBrEntity::OdBrEntity;
};

class OdBrEdge : public OdBrEntity
{
public:
    using OdBrEntity::OdBrEntity;
};

class OdBrFace : public OdBrEntity
{
public:
    using OdBrEntity::OdBrEntity;

    // Needs a handle that is not null and an index within the body's faces; neither is checked
    // here.
    const OdModelerGeometry::Face& data() const { return m_body->faces()[m_index]; }
    const OdGeSurface* getSurface() const { return data().surface.get(); }
    OdGe::EntityId getSurfaceType() const { return getSurface()->type(); }
    bool getOrientToSurface() const { return data().isOrientedToSurface; }
};

// Points into the face's own list of loops, so it must not be used once the body's faces are
// replaced.
struct OdBrLoop
{
    const OdModelerGeometry* body;
    const OdModelerGeometry::Loop* coedges;
};

// The count is taken once, at construction. Ask for the current part only while done() is false.
class OdBrTraverser
{
public:
    bool done() const { return m_position >= m_count; }
    void next() { ++m_position; }

protected:
    explicit OdBrTraverser(std::size_t count) : m_count(count) {}

    std::size_t m_position = 0;
    std::size_t m_count;
};

class OdBrBrepFaceTraverser : public OdBrTraverser
{
public:
    // A null handle counts as zero parts, so a loop over it ends before its first step.
    explicit OdBrBrepFaceTraverser(const OdBrBrep& brep)
        : OdBrTraverser(brep.isNull() ? 0 : brep.body()->faces().size()), m_brep(brep)
    {
    }
    OdBrFace getFace() const { return OdBrFace(m_brep.body(), m_position); }

private:
    OdBrBrep m_brep;
};

class OdBrBrepEdgeTraverser : public OdBrTraverser
{
public:
    explicit OdBrBrepEdgeTraverser(const OdBrBrep& brep)
        : OdBrTraverser(brep.isNull() ? 0 : brep.body()->edges().size()), m_brep(brep)
    {
    }
    OdBrEdge getEdge() const { return OdBrEdge(m_brep.body(), m_position); }

private:
    OdBrBrep m_brep;
};

class OdBrFaceLoopTraverser : public OdBrTraverser
{
public:
    explicit OdBrFaceLoopTraverser(const OdBrFace& face)
        : OdBrTraverser(face.isNull() ? 0 : face.data().loops.size()), m_face(face)
    {
    }
    OdBrLoop getLoop() const { return {m_face.body(), &m_face.data().loops.at(m_position)}; }

private:
    OdBrFace m_face;
};

class OdBrLoopEdgeTraverser : public OdBrTraverser
{
public:
    explicit OdBrLoopEdgeTraverser(const OdBrLoop& loop) : OdBrTraverser(loop.coedges->size()), m_loop(loop) {}
    // Faces that meet share an edge index, so the same edge compares equal from either side. On a
    // cylinder, edge 1 is reached from the top and from the side.
    OdBrEdge getEdge() const { return OdBrEdge(m_loop.body, m_loop.coedges->at(m_position).edge); }

private:
    OdBrLoop m_loop;
};
