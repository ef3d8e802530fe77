#pragma once

#include "gl/api/WzGL.h"
#include "gl/api/WzVBOInfo.h"

#include <array>
#include <vector>

class CWzGLLineTypeCache;
class CWzGLShaderProgramCommon;
class OdGeMatrix3d;

/// The current vertex arrays of a layer. A caller can copy it, draw something else, and put it back with SetArrays.
struct CWzGLArraySet
{
    void AssignVBO(const VBOInfoWeak& set, std::uint32_t firstVertex, double order, bool useExternalIndices);

    const OdGePoint3d* vertices = nullptr;
    std::uint32_t vertexCount = 0;
    const float* normals = nullptr;
    bool singleNormal = false; ///< One normal serves all vertices.
    const std::uint32_t* colours = nullptr;
    const float* orderValues = nullptr;
    const std::uint32_t* indices = nullptr;
    std::uint32_t indexCount = 0;
    bool externalIndices = false; ///< The VBO set is drawn with the indices above instead of its own.
    VBOInfoWeak vbo;
    std::uint32_t baseVertex = 0;
    double orderValue = 0.0; ///< For a VBO set without order values.
};

/// The linetype with which lines are drawn on the GPU. Written only by the linetype cache.
struct CWzGLLinePatternState
{
    bool useProgram = false;
    bool continuous = false; ///< The pattern runs on along a polyline instead of restarting at each segment.
    bool fit = false;        ///< A whole number of patterns is fitted into each polyline.
    float patternLength = 0.0f;
    float scale = 1.0f;
    float firstDashLength = 0.0f;
    CWzGLShaderProgramCommon* program = nullptr;
};

/// What the fixed-function and the core-profile layers do alike: the frame of a pass, the colour cache, stencil
/// clipping, highlight passes, draw order and the off-screen targets of the blurred highlight.
class WZRENDER_EXPORT CWzGLImplCommon : public CWzGL
{
public:
    enum HighlightPassKind
    {
        kLineHighlight = 1,
        kFaceHighlight = 2
    };

    static constexpr std::size_t kOffscreenTargetCount = 4;

    ~CWzGLImplCommon() override;

    void BeginDraw(const CWzViewDrawInfo* drawInfo) override;
    void EndDraw() override;

    /// Turns the line and polygon stipples on or off as `look` has them.
    void RestoreStipples(const CWzGLLook& look);
    void ResetDrawAttributes() override;
    void BeginOverlayDraw(int kind = kTexturedOverlay) override;
    void EndOverlayDraw(int kind = kTexturedOverlay) override;
    /// Pushes faces back in the render modes that draw edges over them, unless suspended.
    void UpdatePolygonOffset(bool suspend);
    /// Where draw order is not the depth, sets the depth of fills against what shares their plane (WzGLFillDepth); in
    /// place puts back the pass's own offset.
    void SetMaskOffset(WzGLFillDepth depth);

    void SetColor(std::uint32_t rgba) override;
    void SetColorKeepAlpha(std::uint32_t rgba) override;
    void SetFrontFaceByDeterminant(double determinant) override;
    bool ApplyModifierTransform(const CWzModifierTransformations* modifiers, std::size_t index) override;
    const CWzGLLightMap* GetLights() const override { return &m_lights; }
    unsigned GetMaxLights() const override;

    void PushClipBoundary(const CLIP_INFO* clip) override;
    void PopClipBoundary(const CLIP_INFO* clip) override;
    void SetClipPath(const OdArray<OdGePoint2d>& points) override;
    void ClearStencilClip() override;
    void UpdateStencilMode(const CWzViewDrawInfo* drawInfo) override;

    // Vertex data.
    const CWzGLArraySet& GetArrays() const { return m_arrays; }
    virtual void SetArrays(const CWzGLArraySet& arrays) = 0;
    virtual bool IsAttributeArrayEnabled(CWzGLAttributeKind kind) const = 0;
    virtual void DisableAllAttributeArrays() = 0;
    /// False when restart is asked for and the layer has none, so that the caller must split the strips.
    /// Either way the request is left disabled.
    virtual bool ApplyPrimitiveRestart(CWzGLPrimitiveRestart& request);
    /// The request that is in force.
    const CWzGLPrimitiveRestart& GetPrimitiveRestart() const { return m_primitiveRestart; }

    void DrawTriangle(const std::int32_t indices[3], const OdGeVector3d* normal) override;
    void DrawTrianglesHighlight(std::uint32_t count, const std::uint32_t* indices, std::uint32_t first) override;
    void DrawTrianglesWithEdges(std::uint32_t count, const std::uint32_t* indices, std::uint32_t first) override;
    void DrawFullScreenQuad() override;
    /// While set, triangles stand for wide lines, and the stencil marking and the highlight treat them as lines.
    void SetTrianglesAsLines(bool on) { m_trianglesAsLines = on; }
    bool GetTrianglesAsLines() const { return m_trianglesAsLines; }

    void BeginDrawOrder(bool hasOrder) override;
    void ApplyDrawOrder(std::uint32_t count, const OdGePoint3d*& points, const float*& orderValues) override;

    /// See CWzGLHighlightPassScope. Passes do not nest.
    virtual void BeginHighlightPass(int kind);
    virtual void EndHighlightPass(int kind);

    // Linetypes drawn on the GPU.
    /// Null in the layers that cannot do that.
    virtual CWzGLLineTypeCache* GetLineTypeCache() { return nullptr; }
    void SetLinePatternState(bool enabled, const CWzGLLinePatternState& state);
    /// Answers whether a pattern is in force.
    bool GetLinePatternState(CWzGLLinePatternState& state) const;

    // Off-screen targets: colour textures with depth and stencil. Making one leaves framebuffer 0 bound.
    void ResizeOffscreenTargets(int width, int height);
    /// Both are 0 for a target that does not exist.
    GLuint GetOffscreenFramebuffer(std::size_t index) const;
    GLuint GetOffscreenTexture(std::size_t index) const;

protected:
    explicit CWzGLImplCommon(CWzGLPlatformContextImpl* platformContext);

    /// Makes the opaque colour current and the alpha of the other the blend colour.
    virtual void ApplyColor(std::uint32_t opaque, std::uint32_t rgba) = 0;
    virtual void SetPolygonMode(GLenum mode) = 0;
    void SetBlendAlpha(std::uint32_t rgba);
    void UseConstantAlphaBlending();
    void SetClientArrays(const CWzGLArraySet& arrays);
    void RecordVertexArray(const OdGePoint3d* points, std::uint32_t count);
    void RecordIndexArray(const std::uint32_t* indices, std::uint32_t count);
    void SetCurrentOrderValue(double value);

    // The highlight of the drawable being drawn.
    bool IsNegativeHighlighted() const;
    bool IsTrackHighlighted() const;
    bool IsHighlighted() const { return IsNegativeHighlighted() || IsTrackHighlighted(); }
    /// When the drawable is being drawn into the image of the blurred highlight, sets the colour for that.
    bool UseBlurredHighlightColour();
    bool NeedsWireframePass() const;
    bool HasGeometryShaders() const;
    /// Draws a slice of the bound circle buffer, and again as a highlight when the drawable is negative-highlighted.
    void DrawCircleStrip(std::uint32_t indexCount, std::uint32_t firstInBuffer);
    static std::uint32_t CircleStripLength(std::uint32_t indexCount) { return indexCount / 2 + 1; }

    /// Around every draw call: lets lines pass over the faces that hidden-line highlighting has marked.
    void PrepareStencilForDraw(GLenum mode);
    void RestoreStencilAfterDraw(GLenum mode);
    bool IsWritingStencil() const { return m_isWritingStencil; }

    static constexpr std::array<float, 3> kDefaultNormal{0.0f, 0.0f, 1.0f};

    CWzGLArraySet m_arrays;
    CWzGLPrimitiveRestart m_primitiveRestart;
    CWzGLLightMap m_lights;
    bool m_hasNormalArray = false;
    bool m_hasClipPlanes = false; ///< A fixed-function clip plane is on, which the draw-order program would bypass.
    bool m_isPassActive = false;

private:
    using Polygons = std::vector<OdArray<OdGePoint2d>>;
    class StencilWriteScope;

    struct OffscreenTarget
    {
        GLuint framebuffer = 0;
        GLuint texture = 0;
        GLuint renderbuffer = 0;
    };

    using Look = CWzGLLook;

    Look CurrentLook() const;

    void BeginStencilWrite(GLenum operation);
    void EndStencilWrite();
    void ApplyStencilTest();
    bool DrawsOverMarks(GLenum mode) const;
    template <class Write>
    void WriteClipBoundary(const CLIP_INFO& clip, GLenum operation, const Write& write);
    OdGeMatrix3d GetClipBoundaryMatrix(const CLIP_INFO& clip) const;
    void FillPolygon(const OdArray<OdGePoint2d>& points, const OdGeMatrix3d& toOutput);
    void FillConvexPolygons(const Polygons& polygons, const OdGeMatrix3d& toOutput);
    void DrawOriginBoundaries(const CLIP_INFO& clip, const OdGeMatrix3d& toOutput);
    void DrawStencilVertices(GLenum mode);

    void CreateOffscreenTargets(int width, int height);
    void CreateOffscreenTarget(OffscreenTarget& target, int width, int height);
    void DeleteOffscreenTargets();

    GLint m_clipLevel = 0; ///< The stencil value inside the current clip region.
    bool m_isClipPathUsed = false;
    bool m_isMarkingHighlight = false;
    bool m_isWritingStencil = false;
    bool m_hasDepthClamp = false;
    std::vector<OdGePoint3d> m_stencilVertices;

    bool m_isFrontFaceCCW = true;
    bool m_trianglesAsLines = false;
    std::array<std::uint32_t, 3> m_triangleIndices{}; ///< Outlives DrawTriangle, as the array set points at it.
    /// One for each highlight pass begun and not yet ended: what is held back may be drawn inside another's pass.
    std::vector<Look> m_looksBeforeHighlight;
    bool m_isLinePatternEnabled = false;
    CWzGLLinePatternState m_linePattern;
    int m_offscreenWidth = 0;
    int m_offscreenHeight = 0;
    std::array<OffscreenTarget, kOffscreenTargetCount> m_offscreenTargets;
};
