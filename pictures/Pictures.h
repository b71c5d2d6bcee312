#pragma once
// What the pictures folder makes public.
