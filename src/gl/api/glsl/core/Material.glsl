// Without a material the vertex colour is the ambient and the diffuse colour.
uniform bool uHasMaterial;
uniform vec4 uAmbientMaterial;
uniform vec4 uDiffuseMaterial;
uniform vec4 uSpecularMaterial;

vec4 ambientOf(vec4 vertexColor)
{
    return uHasMaterial ? uAmbientMaterial : vertexColor;
}

vec4 diffuseOf(vec4 vertexColor)
{
    return uHasMaterial ? uDiffuseMaterial : vertexColor;
}
