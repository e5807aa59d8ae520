// Byte fixtures of discovery replies, built the way a camera would send them.
#pragma once

#include "UDPSocketHelper.h"

#include <stdint.h>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// Vivotek: a reply header (type, 4 bytes) and items.
Bytes VivotekHeader(unsigned char type = 2);
void AddItem(Bytes& b, unsigned char type, const Bytes& value, unsigned char lengthFlags = 0);
Bytes Str(const std::string& s);

// Brickcom replies.
Bytes BrickcomAddressReply(const std::string& mac, const std::string& ip);
Bytes BrickcomInfoReply(const std::string& model, const std::string& mac, uint32_t port);

// Sercomm: a plain body laid out as a camera fills it (short or long), then
// enciphered with an encipherment written from the round steps run backwards.
struct SercommFields
{
    unsigned char mac[6];
    std::string model;
    unsigned char ip[4];
    unsigned char portPresent;
    unsigned port;
};
Bytes SercommPlainReply(const SercommFields& f, int totalLength, bool longLayout);
void SercommEncipherBlock(unsigned char* block);
Bytes SercommEncipher(const Bytes& plainReply);  // header kept, body enciphered

// Dynacolor: invert every byte of a text and Base64-encode it.
std::string Base64Encode(const Bytes& data);
std::string DynacolorReply(const std::string& fieldsText);

UdpPacket MakePacket(const Bytes& data, const char* sender);
