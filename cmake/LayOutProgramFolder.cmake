# cmake -DSHIPPED=<folder> -DPROGRAM=<folder> "-DFOLDERS=<a;b>" -P LayOutProgramFolder.cmake
# Puts each file the build made in SHIPPED (the shipped database, pictures, icons, ...) into the
# program folder only where the program folder has none: what a clerk has there (the database
# with every bill, changed pictures, settings) is never replaced by a rebuild. Each file is
# copied beside its place and renamed, never over an existing file, so a stopped build leaves
# no half file under the real name.
file(GLOB_RECURSE shipped_files LIST_DIRECTORIES false RELATIVE "${SHIPPED}" "${SHIPPED}/*")
foreach(folder IN LISTS FOLDERS)
  file(MAKE_DIRECTORY "${PROGRAM}/${folder}")
endforeach()
foreach(relative IN LISTS shipped_files)
  set(target "${PROGRAM}/${relative}")
  if(EXISTS "${target}" OR IS_SYMLINK "${target}")
    continue()
  endif()
  get_filename_component(dir "${target}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  set(staging "${target}.laying-out")
  file(REMOVE "${staging}")
  file(COPY_FILE "${SHIPPED}/${relative}" "${staging}")
  # NO_REPLACE may link the new name instead of renaming: the staging name goes either way.
  file(RENAME "${staging}" "${target}" NO_REPLACE RESULT renamed)
  file(REMOVE "${staging}")
endforeach()
