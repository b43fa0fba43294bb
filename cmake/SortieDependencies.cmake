# Every library comes from Debian's packages (scripts/setup installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(ZLIB REQUIRED)
# Debian builds the glTF reader as a shared library with its image decoder inside.
find_package(TinyGLTF REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# Bullet's own config file carries broken relative paths; the find module is sound.
find_package(Bullet REQUIRED MODULE)
add_library(sortie_bullet INTERFACE)
target_include_directories(sortie_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(sortie_bullet INTERFACE ${BULLET_LIBRARIES})

# Recast/Detour ship neither pkg-config nor CMake files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(sortie_recast INTERFACE)
target_include_directories(sortie_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(sortie_recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY}
  ${RECAST_LIBRARY})
