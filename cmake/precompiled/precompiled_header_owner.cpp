// The one source of the targets that make the shared precompiled headers: CMake compiles a
// precompiled header only for a target with a source of its language.
