// Leaves the projection to the geometry stage, which needs the triangle in eye space.
in vec4 vPosition;
in vec4 vColor;
in mat4 modelMat;
out vec4 gColor;

void main()
{
    gColor = vColor;
    gl_Position = modelMat * vPosition;
}
