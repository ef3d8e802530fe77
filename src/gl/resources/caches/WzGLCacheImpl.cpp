/*
 * Records GL calls into one display list and replays them under a new viewport and matrices.
 * BeginRecording drops the old list and opens a new one, EndRecording closes it, and Replay calls
 * it.
 */
#include "gl/resources/caches/WzGLCacheImpl.h"

#include "common/WzIndexedVertexData.h"
#include "gl/api/WzGL.h"

CWzGLCacheImpl::~CWzGLCacheImpl()
{
    CWzGLCacheImpl::Clear();
}

void CWzGLCacheImpl::Clear()
{
    // With the context out of reach the name is only forgotten, since GL cannot be asked to delete
    // it.
    if (m_list != 0 && m_context.LayerIfReachable())
        glDeleteLists(m_list, 1);
    m_list = 0;
    m_isRecorded = false;
}

void CWzGLCacheImpl::Create()
{
    if (m_list == 0)
        m_list = glGenLists(1);
    m_isRecorded = false;
}

void CWzGLCacheImpl::BeginRecording()
{
    // A layer that was first made inside the list would leave its own set-up there.
    m_context.Layer();
    Clear();
    Create();
    // glGenLists gives 0 on failure; then nothing is opened, and EndRecording returns at once.
    m_isRecording = m_list != 0;
    if (m_isRecording)
        glNewList(m_list, GL_COMPILE);
}

void CWzGLCacheImpl::EndRecording()
{
    if (!std::exchange(m_isRecording, false))
        return;
    glFinish();
    glEndList();
    m_isRecorded = m_list != 0;
}

void CWzGLCacheImpl::Replay(int width, int height, const OdGeMatrix3d& projection, const OdGeMatrix3d& modelView)
{
    CWzGL& api = m_context.Layer();
    api.glViewport(0, 0, width, height);
    api.LoadProjectionMatrix(wzToGLOrder(projection).data());
    api.LoadModelViewMatrix(wzToGLOrder(modelView).data());
    if (m_list != 0)
        glCallList(m_list);
}

std::optional<VBOInfoWeak> CWzGLCacheImpl::CreateVBO(CWzIndexedVertexData)
{
    return std::nullopt;
}
