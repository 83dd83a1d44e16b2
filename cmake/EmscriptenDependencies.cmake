# The browser build links the libraries scripts/web built from Debian's sources into STARFALL_WEB_DEPS; they
# are given here the names the rest of the build links against. Header-only pieces are taken from the host's
# packages through a folder of their own, so no other host header can reach the browser build.
set(STARFALL_WEB_DEPS "" CACHE PATH "Where scripts/web installed the browser build's libraries")
if(NOT STARFALL_WEB_DEPS OR NOT EXISTS ${STARFALL_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "A browser build needs the libraries scripts/web builds: run scripts/web --build-only")
endif()

set(web_lib ${STARFALL_WEB_DEPS}/lib)
set(web_include ${STARFALL_WEB_DEPS}/include)
foreach(entry "SDL2|libSDL2.a|SDL2" "SDL2_IMAGE|libSDL2_image.a|SDL2" "VORBISFILE|libvorbisfile.a,libvorbis.a,libogg.a|"
              "SQLITE3|libsqlite3.a|" "PUGIXML|libpugixml.a|")
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 files)
  list(GET entry 2 folder)
  string(REPLACE "," ";" files "${files}")
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
  set(paths "")
  foreach(file IN LISTS files)
    list(APPEND paths ${web_lib}/${file})
  endforeach()
  target_link_libraries(PkgConfig::${name} INTERFACE ${paths})
  target_include_directories(PkgConfig::${name} INTERFACE ${web_include} ${web_include}/${folder})
  set(${name}_INCLUDE_DIRS ${web_include} ${web_include}/${folder})
endforeach()

set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
file(CREATE_LINK /usr/include/stb ${host_headers}/stb SYMBOLIC)
set(STB_INCLUDE_DIR ${host_headers} CACHE PATH "stb's headers for the browser build" FORCE)

# Coroutines live under std::experimental in this compiler's standard library; backends/web/compat names them
# from <coroutine>, as the game includes them.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/backends/web/compat)
add_compile_options(-fexceptions $<$<COMPILE_LANGUAGE:CXX>:-fcoroutines-ts>
                    $<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fexceptions)
# Threads share the page's memory, which a browser allows only on a cross-origin isolated page; the build for
# other pages has none, and links libraries built without them.
option(STARFALL_WEB_THREADS "Build the browser version with threads" ON)
if(STARFALL_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread)
endif()
