// Leaves the projection to the geometry stage, which measures the segment in drawing units first.
in vec4 vPosition;
in vec4 vColor;
in float vOrderValue;
in mat4 modelMat;
out vec4 vertexColor;
out float vertexOrder;

void main()
{
    vertexColor = vColor;
    vertexOrder = vOrderValue;
    gl_Position = modelMat * vPosition;
}
