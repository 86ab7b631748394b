# Copies the files that the tree is built from, and nothing else: a build directory inside the
# tree, as Debian's tools make, is never copied into itself.
function(brindlewick_harbor_copy_tree from to)
  foreach(path IN ITEMS .gitignore CMakeLists.txt cmake apps/brindlewick-harbor/CMakeLists.txt
                        apps/brindlewick-harbor/main.cpp)
    get_filename_component(directory ${to}/${path} DIRECTORY)
    file(COPY ${from}/${path} DESTINATION ${directory})
  endforeach()
endfunction()
