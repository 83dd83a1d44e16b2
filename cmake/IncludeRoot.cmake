# Each target gets an include root of its own in the build tree, holding one link per folder it exports:
# code includes "<prefix>/file.hpp" and finds only the headers of the targets it links, so an include that
# runs against the layering fails to compile.
function(starfall_include_root target visibility prefix folder)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${folder} ${root}/${prefix} SYMBOLIC)
  target_include_directories(${target} ${visibility} ${root})
endfunction()
