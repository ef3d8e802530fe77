#pragma once

#include "gl/resources/caches/WzGLCacheImpl.h"

#include <span>
#include <vector>

/// The recording of the core profile: a stream of command words, filled by CWzGLImplCoreProfileCallSaver, and the
/// buffers that hold what was drawn from client memory. What was drawn from the VBO cache refers to that cache's
/// buffers, so a recording is good only until the drawing changes.
class WZRENDER_EXPORT CWzGLCacheCoreImpl : public CWzGLCacheCommon
{
public:
    explicit CWzGLCacheCoreImpl(CWzGLPlatformContextImpl* context) : CWzGLCacheCommon(context) {}
    ~CWzGLCacheCoreImpl() override;

    void Clear() override;
    /// Adds to what is recorded already.
    void BeginRecording() override;
    void EndRecording() override;
    /// Each recorded model-view is multiplied on the left by the given one. The replay is lit.
    void Replay(int width, int height, const OdGeMatrix3d& projection, const OdGeMatrix3d& modelView) override;
    bool IsEmpty() const override { return !m_isRecorded; }
    bool UsesDisplayLists() const override { return false; }
    void Create() override {}

    void RecordTransformState(const float matrix[16]) override;
    void RecordVertexState(const std::uint64_t names[6], std::uint32_t indexType, const float normal[3],
                           std::uint32_t colour) override;
    void RecordDrawArrays(std::uint32_t indexType, std::uint32_t mode, std::uint32_t count,
                          std::uint32_t first) override;
    void RecordLight(const CWzGLLightRecord& light) override;
    void RecordDisableLight(std::uint32_t index) override;
    void RecordMaterialColor(std::uint32_t parameter, const float rgba[4]) override;
    std::optional<VBOInfoWeak> CreateVBO(CWzIndexedVertexData data) override;

    /// Holds for the next recorded draw only.
    void RecordPrimitiveRestart(std::uint32_t index);
    /// A set with nothing but indices, in a buffer that the cache owns.
    std::optional<VBOInfoWeak> CreateIndexBuffer(std::span<const std::uint32_t> indices);

private:
    template <class Record>
    void Append(const Record& record);
    template <class Record>
    void AppendUnlessRepeated(const Record& record, std::optional<std::size_t>& lastPosition);
    template <class Values>
    GLuint Upload(const Values& values);

    std::vector<GLuint> m_buffers;
    std::vector<std::uint32_t> m_stream;
    std::optional<std::size_t> m_lastTransform;
    std::optional<std::size_t> m_lastVertexState;
};
