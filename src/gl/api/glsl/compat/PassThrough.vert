// Leaves all transformation to the geometry stage.
void main()
{
    gl_Position = gl_Vertex;
    gl_FrontColor = gl_Color;
    gl_BackColor = gl_Color;
}
