# Our modules must form no cycle: a module lower down never names one above it, so each can be
# built, tested and read on its own. knotted_library records every module; once all are
# declared, knotted_check_module_cycles fails the configure step naming one cycle.

# knotted_module_cycle(OUT MODULES...): each module's dependencies are read from the variable
# KNOTTED_EDGES_<module> (names that are not in MODULES are ignored). OUT is set to one cycle,
# "a -> b -> a", or to an empty string when there is none.
function(knotted_module_cycle out)
  set(remaining ${ARGN})
  # Peel off modules whose dependencies are all peeled off already; whatever cannot be peeled
  # lies on a cycle or depends on one.
  set(changed TRUE)
  while(changed)
    set(changed FALSE)
    foreach(module ${remaining})
      set(free TRUE)
      foreach(dep ${KNOTTED_EDGES_${module}})
        if(dep IN_LIST remaining)
          set(free FALSE)
          break()
        endif()
      endforeach()
      if(free)
        list(REMOVE_ITEM remaining ${module})
        set(changed TRUE)
      endif()
    endforeach()
  endwhile()
  if(NOT remaining)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  # Every module left has a dependency that is left too; follow them until one repeats.
  list(GET remaining 0 at)
  set(walk ${at})
  while(TRUE)
    foreach(dep ${KNOTTED_EDGES_${at}})
      if(dep IN_LIST remaining)
        set(at ${dep})
        break()
      endif()
    endforeach()
    list(FIND walk ${at} seen)
    list(APPEND walk ${at})
    if(NOT seen EQUAL -1)
      list(SUBLIST walk ${seen} -1 cycle)
      list(JOIN cycle " -> " text)
      set(${out} "${text}" PARENT_SCOPE)
      return()
    endif()
  endwhile()
endfunction()

function(knotted_check_module_cycles)
  get_property(modules GLOBAL PROPERTY KNOTTED_MODULES)
  foreach(module ${modules})
    get_target_property(deps ${module} LINK_LIBRARIES)
    if(deps)
      set(KNOTTED_EDGES_${module} ${deps})
    endif()
  endforeach()
  knotted_module_cycle(cycle ${modules})
  if(cycle)
    message(FATAL_ERROR "Our modules depend on each other in a cycle: ${cycle}. "
                        "Move what both need into a lower module, or let the lower one talk "
                        "through an interface the higher one implements.")
  endif()
endfunction()
