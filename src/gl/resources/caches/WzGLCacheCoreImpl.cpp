/*
 * Records drawing as a flat stream of 32-bit words and plays it back later under another view.
 * While recording is on, the Record methods append a code and its fields, leaving out a transform
 * or vertex state equal to the last one, and CreateVBO copies client data into buffers that live
 * until Clear. Replay sets up viewport, projection and lighting, then has a Player decode the
 * stream from the front and issue each record through the layer. Writer and reader share the
 * record structs, so their layout is the format of the stream.
 */
#include "gl/resources/caches/WzGLCacheCoreImpl.h"

#include "common/WzIndexedVertexData.h"
#include "gl/api/layers/WzGLImplCommon.h"
#include "gl/resources/caches/WzGLVertexPacking.h"
#include "sdk/ge/OdGeMatrix3d.h"

#include <QScopeGuard>

#include <bit>
#include <limits>

namespace
{
// The records of the stream. Each stands there as its code, followed by its fields as 32-bit words.
struct Transform
{
    static constexpr std::uint32_t kCode = 2;
    CWzGLMatrix4 modelView;
};

struct MaterialColour
{
    static constexpr std::uint32_t kCode = 3;
    GLenum parameter;
    CWzGLVector4 rgba;
};

struct VertexState
{
    // A name of 0 means that the attribute has no buffer; for normal and colour the constant
    // values recorded here then apply.
    static constexpr std::uint32_t kCode = 4;
    std::array<GLuint, kAttributeKindCount> names;
    GLenum indexType;
    std::array<float, 3> normal;
    std::uint32_t colour;
};

struct Draw
{
    // An index type of 0 marks a draw without indices.
    static constexpr std::uint32_t kCode = 5;
    GLenum indexType;
    GLenum mode;
    std::uint32_t count;
    std::uint32_t first;
};

struct Light
{
    static constexpr std::uint32_t kCode = 6;
    int index;
    CWzGLVector4 direction;
    CWzGLVector4 ambient;
    CWzGLVector4 diffuse;
    CWzGLVector4 specular;
};

struct LightOff
{
    static constexpr std::uint32_t kCode = 7;
    std::uint32_t index;
};

struct Restart
{
    static constexpr std::uint32_t kCode = 8;
    std::uint32_t index;
};

// The casts to and from this type compile only if the sizes agree, so a record must be made up of
// whole 32-bit words. Draw, with four fields, takes four words, and five in the stream with its
// code.
template <class Record>
using Words = std::array<std::uint32_t, sizeof(Record) / sizeof(std::uint32_t)>;

/// Issues the records of a stream through a layer.
class Player
{
public:
    Player(CWzGLImplCommon& api, const OdGeMatrix3d& modelView) : m_api(api), m_modelView(modelView) {}

    void PlayAll(std::span<const std::uint32_t> stream)
    {
        // What was drawn before the first change of matrix has no transform record.
        Play(Transform{kGLIdentityMatrix});
        while (!stream.empty())
            stream = PlayFirst<Transform, MaterialColour, VertexState, Draw, Light, LightOff, Restart>(stream);
    }

private:
    /// Answers the rest of the stream.
    template <class... Records>
    std::span<const std::uint32_t> PlayFirst(std::span<const std::uint32_t> stream)
    {
        // Codes must be distinct, so that one record at most is taken. A new record type also has
        // to join the list in PlayAll, or its fields would be read as codes.
        std::span<const std::uint32_t> rest = stream.subspan(1);
        ((stream.front() == Records::kCode ? Play(Take<Records>(rest)) : void()), ...);
        return rest;
    }

    template <class Record>
    static Record Take(std::span<const std::uint32_t>& stream)
    {
        // There is no check of the length: Append writes a code and all its fields together, so
        // the words are there.
        Words<Record> words;
        std::copy_n(stream.begin(), words.size(), words.begin());
        stream = stream.subspan(words.size());
        return std::bit_cast<Record>(words);
    }

    void Play(const Transform& record)
    {
        // The recorded matrix lies column by column, so element (row, column) is at column * 4 +
        // row; the translation along x is at 12.
        OdGeMatrix3d recorded;
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row)
                recorded(row, column) = record.modelView[column * 4 + row];
        const OdGeMatrix3d product = m_modelView * recorded;
        m_api.LoadModelViewMatrix(wzToGLOrder(product).data());
        // A mirroring matrix has a negative determinant and reverses the winding of triangles.
        // Either factor may mirror, so the product decides.
        m_api.SetFrontFaceByDeterminant(product.det());
    }

    void Play(const VertexState& record)
    {
        VBOInfoWeak set;
        set.names = record.names;
        set.indexType = record.indexType;
        m_api.ResetArrays();
        m_api.DisableAttributeArray(kTexCoordAttribute);
        m_api.BindVBO(set, 0, 0.0, false);
        // With no buffer bound for the attribute, the draw takes the current value, which must
        // therefore be set to the recorded one.
        if (set.names[kNormalAttribute] == 0)
            m_api.SetCurrentAttribute(kNormalAttribute, GL_FLOAT, record.normal.data());
        if (set.names[kColourAttribute] == 0)
            m_api.SetCurrentAttribute(kColourAttribute, GL_UNSIGNED_BYTE, &record.colour);
    }

    void Play(const Draw& record)
    {
        // Applying a request leaves it disabled, so the next draw switches restart off again.
        m_api.ApplyPrimitiveRestart(m_restart);
        if (record.indexType != 0)
            m_api.DrawElements(record.mode, record.count, nullptr, record.first);
        else
            m_api.DrawArrays(record.mode, record.count, record.first);
        m_api.ApplyPrimitiveRestart(m_restart);
    }

    void Play(const Light& record)
    {
        // The call takes diffuse before ambient, the reverse of the record. Both are plain float
        // pointers, so the compiler would not notice a swap.
        m_api.SetLight(record.index, record.direction.data(), record.diffuse.data(), record.ambient.data(),
                       record.specular.data(), nullptr, 0.0f);
    }

    void Play(const MaterialColour& record) { m_api.SetMaterialColor(record.parameter, record.rgba.data()); }
    void Play(const LightOff& record) { m_api.DisableLight(int(record.index)); }
    // Reaches the layer only with the next Draw.
    void Play(const Restart& record) { m_restart = {true, record.index}; }

    CWzGLImplCommon& m_api;
    const OdGeMatrix3d m_modelView;
    CWzGLPrimitiveRestart m_restart;
};
} // namespace

CWzGLCacheCoreImpl::~CWzGLCacheCoreImpl()
{
    CWzGLCacheCoreImpl::Clear();
}

void CWzGLCacheCoreImpl::Clear()
{
    if (CWzGL* api = m_buffers.empty() ? nullptr : m_context.LayerIfReachable())
        api->glDeleteBuffers(GLsizei(m_buffers.size()), m_buffers.data());
    m_buffers.clear();
    m_stream.clear();
    // These are positions in the stream that was just emptied, and comparing against them would
    // read past its end.
    m_lastTransform = m_lastVertexState = std::nullopt;
    m_isRecorded = false;
}

void CWzGLCacheCoreImpl::BeginRecording()
{
    m_isRecording = true;
    // Makes the first transform and vertex state of a new stretch go in even if they equal the
    // last of the previous one.
    m_lastTransform = m_lastVertexState = std::nullopt;
}

void CWzGLCacheCoreImpl::EndRecording()
{
    // IsEmpty goes by this flag and not by the stream, so a recording in which nothing was drawn
    // still counts as made.
    m_isRecorded = true;
    m_isRecording = false;
}

void CWzGLCacheCoreImpl::Replay(int width, int height, const OdGeMatrix3d& projection, const OdGeMatrix3d& modelView)
{
    CWzGLImplCommon& api = *m_context.Get()->GetGLAPIptr();
    api.glViewport(0, 0, width, height);
    api.BeginOverlayDraw(CWzGL::kLitOverlay);
    // Ends the overlay on every way out of the function, after the player has finished.
    const auto endOverlay = qScopeGuard([&api] { api.EndOverlayDraw(CWzGL::kLitOverlay); });
    api.LoadProjectionMatrix(wzToGLOrder(projection).data());
    Player(api, modelView).PlayAll(m_stream);
}

template <class Record>
void CWzGLCacheCoreImpl::Append(const Record& record)
{
    if (!m_isRecording)
        return;
    // A draw of 3 vertices as GL_TRIANGLES without indices, starting at 0, adds the words 5, 0, 4,
    // 3, 0: the code, then the fields in the order of the struct.
    const auto words = std::bit_cast<Words<Record>>(record);
    m_stream.push_back(Record::kCode);
    m_stream.insert(m_stream.end(), words.begin(), words.end());
}

template <class Record>
void CWzGLCacheCoreImpl::AppendUnlessRepeated(const Record& record, std::optional<std::size_t>& lastPosition)
{
    const auto words = std::bit_cast<Words<Record>>(record);
    // The position is that of the code, so the fields begin one further on. Comparing bits means
    // that 0.0 and -0.0 count as different, which costs a redundant record and nothing else.
    if (!m_isRecording || (lastPosition && std::equal(words.begin(), words.end(), &m_stream[*lastPosition + 1])))
        return;
    // Taken before the append, when the size is the place where the code will go. An index stays
    // good when the vector grows, as a pointer would not.
    lastPosition = m_stream.size();
    Append(record);
}

void CWzGLCacheCoreImpl::RecordTransformState(const float matrix[16])
{
    Transform record;
    std::copy_n(matrix, record.modelView.size(), record.modelView.begin());
    AppendUnlessRepeated(record, m_lastTransform);
}

void CWzGLCacheCoreImpl::RecordVertexState(const std::uint64_t names[6], std::uint32_t indexType, const float normal[3],
                                           std::uint32_t colour)
{
    VertexState record{{}, indexType, {normal[0], normal[1], normal[2]}, colour};
    // GL names have 32 bits, so narrowing them loses nothing. The number copied is that of the
    // record, which must not exceed the six given.
    std::copy_n(names, record.names.size(), record.names.begin());
    AppendUnlessRepeated(record, m_lastVertexState);
}

void CWzGLCacheCoreImpl::RecordDrawArrays(std::uint32_t indexType, std::uint32_t mode, std::uint32_t count,
                                          std::uint32_t first)
{
    Append(Draw{indexType, mode, count, first});
}

void CWzGLCacheCoreImpl::RecordPrimitiveRestart(std::uint32_t index)
{
    // Has to be recorded before its draw, since the player applies it to the next Draw it meets.
    Append(Restart{index});
}

void CWzGLCacheCoreImpl::RecordLight(const CWzGLLightRecord& light)
{
    Append(Light{light.index, light.direction, light.ambient, light.diffuse, light.specular});
}

void CWzGLCacheCoreImpl::RecordDisableLight(std::uint32_t index)
{
    Append(LightOff{index});
}

void CWzGLCacheCoreImpl::RecordMaterialColor(std::uint32_t parameter, const float rgba[4])
{
    Append(MaterialColour{parameter, {rgba[0], rgba[1], rgba[2], rgba[3]}});
}

// Copies the values into a new buffer and answers its name. The name is written straight into
// m_buffers, which is how Clear comes to delete it; the reference is good only until the next
// Upload adds an element.
template <class Values>
GLuint CWzGLCacheCoreImpl::Upload(const Values& values)
{
    // Indices too go through the array binding, since the element binding belongs to a layer's vertex array.
    GLuint& name = m_buffers.emplace_back(0);
    m_context.Get()->CopyPtrToDevice(values.data(), &name, std::span(values).size_bytes(), GL_ARRAY_BUFFER,
                                     GL_STATIC_DRAW);
    return name;
}

std::optional<VBOInfoWeak> CWzGLCacheCoreImpl::CreateIndexBuffer(std::span<const std::uint32_t> indices)
{
    if (!m_isRecording)
        return std::nullopt;

    const auto isShort = [](std::uint32_t index) { return index <= std::numeric_limits<GLushort>::max(); };
    // Short indices need a small enough count and no index above 65535: 0, 1, 2 take 6 bytes,
    // while 0, 1, 70000 need 32 bits each. The count is tested first, which spares large sets the
    // scan.
    const bool areShort = indices.size() < kShortIndexLimit && std::ranges::all_of(indices, isShort);
    VBOInfoWeak set;
    set.indexCount = indices.size();
    set.indexType = areShort ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    set.names[kIndexAttribute] =
        areShort ? Upload(std::vector<GLushort>(indices.begin(), indices.end())) : Upload(indices);
    return set;
}

std::optional<VBOInfoWeak> CWzGLCacheCoreImpl::CreateVBO(CWzIndexedVertexData data)
{
    // Also serves as the test for recording: an empty answer ends the call before anything is
    // uploaded.
    std::optional<VBOInfoWeak> set = CreateIndexBuffer({data.indices, data.indexCount});
    if (!set)
        return set;

    const std::size_t count = set->vertexCount = data.vertexCount;
    std::vector<CWzVector3d> positions;
    wzAppendPositions(positions, {data.vertices, count});
    set->names[kPositionAttribute] = Upload(positions);
    if (data.orderValues)
        set->names[kOrderValueAttribute] = Upload(std::span(data.orderValues, count));
    if (data.colors)
        set->names[kColourAttribute] = Upload(std::span(data.colors, count));
    if (data.normals)
    {
        std::vector<std::uint32_t> normals;
        // A buffer needs a normal for each vertex, so a single one is repeated: for 4 vertices the
        // same packed word goes in 4 times.
        if (data.singleNormal)
            normals.assign(count, wzPackNormal2101010(*data.normals));
        else
            wzAppendPackedNormals(normals, {data.normals, count});
        set->names[kNormalAttribute] = Upload(normals);
    }
    return set;
}
