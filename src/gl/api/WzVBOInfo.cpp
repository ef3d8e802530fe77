/*
 * Deletes a set's buffers in one call and blanks its names, so a second release deletes nothing.
 */
#include "gl/api/WzVBOInfo.h"

#include "gl/api/WzGL.h"

void VBOInfo::Release(CWzGL* api)
{
    if (names[kPositionAttribute] != 0 && api->CanDeleteGLObjects())
        api->glDeleteBuffers(GLsizei(names.size()), names.data());
    names = {};
    strides = {};
    offsets = {};
}
