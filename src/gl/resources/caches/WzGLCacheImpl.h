/*
 * Declares a cache for recorded drawing in two steps: a base that holds the context and the two
 * state flags, and a display-list version that lets GL collect the calls itself. The derived class
 * sets the flags as it opens and closes its list, and the base only reports them.
 */
#pragma once

#include "commands/WzGLCache.h"
#include "gl/api/WzVBOInfo.h"
#include "gl/resources/WzGLContextRef.h"

/// What both kinds of recording have: their platform context and their state.
class WZRENDER_EXPORT CWzGLCacheCommon : public CWzGLCache
{
public:
    bool IsRecording() const override { return m_isRecording; }
    bool IsRecorded() const override { return m_isRecorded; }
    bool UsesDisplayLists() const override { return true; }
    /// The context that a recording draw context must draw on.
    CWzGLPlatformContextImpl* GetPlatformContext() const { return m_context.Get(); }

protected:
    explicit CWzGLCacheCommon(CWzGLPlatformContextImpl* context) : m_context(context) {}

    const CWzGLContextRef m_context;
    bool m_isRecorded = false;
    bool m_isRecording = false;

private:
    Q_DISABLE_COPY_MOVE(CWzGLCacheCommon)
};

/// The recording of the fixed-function layers: one display list, which the driver fills.
class WZRENDER_EXPORT CWzGLCacheImpl : public CWzGLCacheCommon
{
public:
    explicit CWzGLCacheImpl(CWzGLPlatformContextImpl* context) : CWzGLCacheCommon(context) {}
    ~CWzGLCacheImpl() override;

    void Clear() override;
    void BeginRecording() override;
    void EndRecording() override;
    void Replay(int width, int height, const OdGeMatrix3d& projection, const OdGeMatrix3d& modelView) override;
    // Tells whether a list name is held, not whether anything was recorded: after a successful
    // Create alone this is already false.
    bool IsEmpty() const override { return m_list == 0; }
    void Create() override;

    // The Record methods are empty because GL compiles the calls themselves while the list is
    // open, which leaves nothing to store here.
    void RecordTransformState(const float[16]) override {}
    void RecordVertexState(const std::uint64_t[6], std::uint32_t, const float[3], std::uint32_t) override {}
    void RecordDrawArrays(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) override {}
    void RecordLight(const CWzGLLightRecord&) override {}
    void RecordDisableLight(std::uint32_t) override {}
    void RecordMaterialColor(std::uint32_t, const float[4]) override {}
    std::optional<VBOInfoWeak> CreateVBO(CWzIndexedVertexData data) override;

private:
    GLuint m_list = 0;
};
