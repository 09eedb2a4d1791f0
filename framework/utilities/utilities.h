#pragma once

// General-purpose utilities, in namespace framework::utilities (its own namespace, because names such as
// first, min, max, count, all, any, repeat and range would crowd the framework's).
//
// Naming: free functions and members are lowerCamelCase (forEach, getOrAdd, tryInsert, firstIndex); types
// keep their names (PriorityQueue, EngineSerializedDictionary, RequestBase, RegionHelper, Item), and members
// that override a framework interface keep that interface's names (ApiService::Initialize). Operations
// of the same name and meaning on different kinds of input are one overload set (forEach over a sequence or
// over pairs, minObj over lists and arrays, choice over any sequence).
//
// Sequences are C++20 ranges. Operations that return a sequence are lazy: they keep their inputs as the
// standard views do (a reference to an lvalue, the object itself for an rvalue) and read them again on every
// walk. Random operations take the generator as an argument: any standard uniform random bit generator.
// The request wrapper and the address lookup live in framework/utilities/web and are included on their own.
#include "framework/utilities/array_extensions.h"
#include "framework/utilities/array_util.h"
#include "framework/utilities/collection_extension.h"
#include "framework/utilities/collection_extensions.h"
#include "framework/utilities/dictionary_extensions.h"
#include "framework/utilities/engine_serialized_dictionary.h"
#include "framework/utilities/enum_enumerable_extensions.h"
#include "framework/utilities/enumerable_extension.h"
#include "framework/utilities/for_each.h"
#include "framework/utilities/grid.h"
#include "framework/utilities/http_request_definition_attribute.h"
#include "framework/utilities/list_extension.h"
#include "framework/utilities/list_extensions.h"
#include "framework/utilities/list_util.h"
#include "framework/utilities/priority_queue.h"
#include "framework/utilities/product.h"
#include "framework/utilities/region_helper.h"
#include "framework/utilities/set_extensions.h"
#include "framework/utilities/time_utils.h"
#include "framework/utilities/tuple_extensions.h"
#include "framework/utilities/zip.h"
