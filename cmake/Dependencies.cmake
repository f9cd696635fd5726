# Every outside library comes from Debian's packages; nothing is vendored.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
# libsquish decodes the DXT blocks of DDS pictures. Debian's pkg-config file for it names an
# empty prefix (its include folder would be /include), so it is looked up by its files.
find_path(FONDAREL_SQUISH_INCLUDE_DIR squish.h REQUIRED)
find_library(FONDAREL_SQUISH_LIBRARY squish REQUIRED)
add_library(Squish::Squish UNKNOWN IMPORTED)
set_target_properties(Squish::Squish PROPERTIES
  IMPORTED_LOCATION "${FONDAREL_SQUISH_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${FONDAREL_SQUISH_INCLUDE_DIR}")
# Debian's TinyXML header defines TIXML_USE_STL itself, matching its library build.
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)

if(NOT FONDAREL_FUZZ)
  find_package(GTest REQUIRED)
  find_package(benchmark QUIET)
  include(GoogleTest)
endif()

# The font the content generator rasterises.
set(FONDAREL_CONTENT_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "TrueType font for the placeholder content")
set(FONDAREL_CONTENT_FONT_BOLD "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH "Bold TrueType font for the placeholder content")
