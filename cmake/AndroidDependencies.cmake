# Inside SDL's Android project the libraries are built from source beside the game, as targets of that
# project; they are given here the names the rest of the build links against.
foreach(pair SDL2=SDL2::SDL2 SDL2_IMAGE=SDL2_image::SDL2_image VORBISFILE=Vorbis::vorbisfile
             SQLITE3=SQLite::SQLite3 PUGIXML=pugixml::pugixml)
  string(REPLACE "=" ";" pair ${pair})
  list(GET pair 0 name)
  list(GET pair 1 target)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "An Android build takes ${target} from the project around the game (docs/android.md)")
  endif()
  get_target_property(aliased ${target} ALIASED_TARGET)
  if(aliased)
    set(target ${aliased})
  endif()
  add_library(PkgConfig::${name} ALIAS ${target})
endforeach()
if(NOT TARGET CURL::libcurl)
  message(FATAL_ERROR "An Android build takes CURL::libcurl from the project around the game (docs/android.md)")
endif()
