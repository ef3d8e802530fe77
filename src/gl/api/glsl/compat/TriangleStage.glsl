// Evens out the two dialects of a geometry stage that reads triangles and writes a strip of MAX_VERTICES:
// GLSL 1.50, and GLSL 1.20 with the geometry extension, where the program declares the layout.
#if __VERSION__ >= 150
layout(triangles) in;
layout(triangle_strip, max_vertices = MAX_VERTICES) out;
#define POSITION_IN(i) gl_in[i].gl_Position
#define COLOR_IN(i) gl_in[i].gl_FrontColor
#else
#define POSITION_IN(i) gl_PositionIn[i]
#define COLOR_IN(i) gl_FrontColorIn[i]
#endif
