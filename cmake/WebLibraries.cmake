# The browser build's libraries: the static WebAssembly prefix that scripts/setup-web makes.
# Each gets the imported target name its desktop package's CMake files give it, so the rest of
# the build is the same for both.
set(PINRISE_WEB_PREFIX "$ENV{HOME}/.cache/pinrise-web/prefix" CACHE PATH "The WebAssembly library prefix (scripts/setup-web)")
if(NOT EXISTS "${PINRISE_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "No complete WebAssembly library prefix in ${PINRISE_WEB_PREFIX}: run scripts/setup-web")
endif()
set(web_lib "${PINRISE_WEB_PREFIX}/lib")
set(web_inc "${PINRISE_WEB_PREFIX}/include")

function(pinrise_web_library target)
  cmake_parse_arguments(arg "" "" "LIBS;INCLUDES;DEPS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(lib ${arg_LIBS})
    if(lib MATCHES "^-")
      list(APPEND files ${lib})
    else()
      list(APPEND files "${web_lib}/lib${lib}.a")
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${files};${arg_DEPS}")
endfunction()

pinrise_web_library(SDL2::SDL2 LIBS SDL2 INCLUDES "${web_inc};${web_inc}/SDL2")
pinrise_web_library(SDL2_image::SDL2_image LIBS SDL2_image INCLUDES "${web_inc}/SDL2" DEPS SDL2::SDL2)
pinrise_web_library(SDL2_ttf::SDL2_ttf LIBS SDL2_ttf freetype INCLUDES "${web_inc}/SDL2" DEPS SDL2::SDL2)
pinrise_web_library(SQLite::SQLite3 LIBS sqlite3 INCLUDES "${web_inc}")
pinrise_web_library(ICU::uc LIBS icuuc icudata INCLUDES "${web_inc}")
pinrise_web_library(ICU::i18n LIBS icui18n INCLUDES "${web_inc}" DEPS ICU::uc)
pinrise_web_library(CLI11::CLI11 INCLUDES "${web_inc}")
pinrise_web_library(nlohmann_json::nlohmann_json INCLUDES "${web_inc}")
pinrise_web_library(box2d::box2d LIBS box2d INCLUDES "${web_inc}")
# libsndfile reads Ogg Vorbis; FLAC and Opus are linked only because it will not build Vorbis alone.
pinrise_web_library(PkgConfig::AUDIO LIBS sndfile vorbisenc vorbis FLAC opus ogg -lopenal INCLUDES "${web_inc}")
# No threads in the browser build.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# libc++ of this emscripten has only <experimental/coroutine>; the prefix carries a <coroutine>.
include_directories(SYSTEM "${web_inc}/compat")
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
