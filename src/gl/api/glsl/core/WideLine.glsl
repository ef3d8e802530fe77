in vec4 fColor;
out vec4 resultColor;

void main()
{
    compute();
    resultColor = fColor;
}
